#pragma once

#include "doc/IAutoSaveTimer.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/ICoordinateBars.h"
#include "doc/IFrameDialogs.h"
#include "doc/IJobProgress.h"
#include "doc/IMainWindow.h"
#include "doc/IPatternBar.h"
#include "doc/IStatusPane.h"
#include "doc/ITilePanel.h"

// Every role of the document's frame in one base, for an object that plays
// them all (DocumentFrame::PlayedBy): a role added to the frame is added here
// once, not in each such object.
struct AllFrameRoles : IFrameDialogs,
                       ICoordinateBars,
                       IPatternBar,
                       ICatalogueBar,
                       IStatusPane,
                       IJobProgress,
                       ITilePanel,
                       IAutoSaveTimer,
                       IMainWindow
{
};
