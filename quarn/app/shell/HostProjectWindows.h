#pragma once

#include "CQuarnDomalProject.h"

class CQuarnApp;
class CQuarnDoc;

// The program's windows for a host project: the macro project manager with
// its about box, the host-output settings, the budget, the project summary
// and the messages of a loaded list; the manager's exit ends the link.
HostProjectViews MakeHostProjectViews(CQuarnApp& app, CQuarnDoc& document);
