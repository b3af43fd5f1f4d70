/*
 * Hooks four clean-up functions to the end of a connection; panels need no entry here because
 * RemoveConnectionButtons destroys them too.
 */
#include "HostUiConnectionEnds.h"

#include "ConnectionEndObservers.h"
#include "DialogPages.h"
#include "MacroButtons.h"
#include "MacroRegistry.h"
#include "ModalDialogs.h"

namespace dmconn {

void ObserveConnectionEndsInHostUi()
{
    ObserveConnectionEnds(&EndModality);
    ObserveConnectionEnds(&RemoveMacroMenuItemsOf);
    ObserveConnectionEnds(&RemoveConnectionButtons);
    ObserveConnectionEnds(&RemoveConnectionDialogPages);
}

} // namespace dmconn
