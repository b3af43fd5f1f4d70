/*
 * Completes a frame that has only some roles set: null roles get a shared default object, the
 * others pass through unchanged.
 */
#include "doc/DocumentFrame.h"

#include "doc/IAutoSaveTimer.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/ICoordinateBars.h"
#include "doc/IFrameDialogs.h"
#include "doc/IJobProgress.h"
#include "doc/IMainWindow.h"
#include "doc/IPatternBar.h"
#include "doc/IStatusPane.h"
#include "doc/ITilePanel.h"

namespace {

template <typename Role> Role* OrDefault(Role* role)
{
    // The defaults hold no state, so one instance serves every document.
    static Role defaults;
    return role ? role : &defaults;
}

} // namespace

DocumentFrame DocumentFrame::WithDefaults() const
{
    // The values are matched to the members by position, so this order must follow the declaration
    // order in DocumentFrame.
    return {OrDefault(dialogs),    OrDefault(coordinateBars), OrDefault(patternBar),
            OrDefault(catalogueBar), OrDefault(statusPane),   OrDefault(jobProgress),
            OrDefault(tilePanel),  OrDefault(autoSaveTimer),  OrDefault(mainWindow)};
}
