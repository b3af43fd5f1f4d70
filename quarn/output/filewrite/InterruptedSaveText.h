#pragma once

#include "files/FileSetRecovery.h"

#include <QString>

// The user's words for why a save that a crash interrupted (a project's, an
// offer's) could be neither completed nor rolled back: the system's error,
// or why its journal was refused before it touched anything.
QString InterruptedSaveReasonText(const platform::FileSetRecovery& recovery);
