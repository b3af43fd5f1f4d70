#pragma once

#include "IViewStartUp.h"

#include <memory>

class CQuarnApp;

// The start choice of the program's first focus: the dialog of the
// program's dialogs, offering the most recently used project.
std::unique_ptr<IStartChoiceDialog> MakeStartChoiceDialog(CQuarnApp& app);
