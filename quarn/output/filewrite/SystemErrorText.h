#pragma once

#include <QString>

// The user's text of a system error number (errno) met while writing a
// file: the common ones (no space, quota, no permission, read-only, name
// too long, missing folder) in their own words, any other by its number.
// The system's own words are for the log alone.
QString SystemErrorText(int code);
