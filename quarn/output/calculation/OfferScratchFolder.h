#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// The folder one offer is built in: a new folder that only the user can
// enter (0700, made by QTemporaryDir) in the configured temporary folder, or
// in the system's when none or a relative one is configured. The offer's
// own folder is made inside it; it goes with all it holds when the returned
// object does. Check isValid(): it may not have been made.
std::unique_ptr<QTemporaryDir> MakeOfferScratchFolder(const QString& configuredTempFolder);
