#pragma once

#include "modes/IImportPlacement.h"
#include "modes/IToolFeedback.h"
#include "modes/IToolInputSteps.h"
#include "modes/IToolNavigation.h"

class CQuarnDoc;
class ViewModeState;
struct EditSteps;
struct ViewHooks;

// What the edit modes need of the design view (CQuarnView implements it):
// the roles above, and what the modes work on. A mode's own step state stays
// in its tool; the steps it shares with the view's numeric input are the
// view's EditSteps.
class IEditToolView : public IToolFeedback, public IToolNavigation, public IToolInputSteps, public IImportPlacement
{
public:
    // The document, changed through its operations.
    virtual CQuarnDoc& Document() = 0;
    // The edit mode; a gesture starts and ends its input.
    virtual ViewModeState& ModeState() = 0;
    // The steps shared with the numeric input and the feedback.
    virtual EditSteps& Steps() = 0;
    // The program's hooks: the dialogs and the dragged tile's hand-over.
    virtual const ViewHooks& Hooks() const = 0;
    // The angle the tile panel turns its tile to, degrees.
    virtual float TilePanelAngle() const = 0;
    // A selected area is assigned to a host element by hand.
    virtual bool AnyUserWallAssignment() const = 0;
};
