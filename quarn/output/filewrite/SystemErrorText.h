#pragma once

#include "files/RegularFile.h"

#include <QString>

// The user's text of a system error number (errno) met while writing a
// file: the common ones (no space, quota, no permission, read-only, name
// too long, missing folder) in their own words, any other by its number.
// The system's own words are for the log alone.
QString SystemErrorText(int code);

// The same for a write that was refused for what lies in the file's place
// (a folder, a named pipe, a socket, a device, a link): the kind in its own
// words; for a regular file SystemErrorText's.
QString SystemErrorText(int code, platform::FileKind kind);
