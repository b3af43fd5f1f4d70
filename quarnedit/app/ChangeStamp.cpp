/*
 * Turns the stamp call's result into a bool: 0 is success, and otherwise the database's last error
 * appears with an exclamation icon.
 */
#include "ChangeStamp.h"

#include "CEditorState.h"
#include "CatalogLists.h"
#include "EditorContext.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDateTime>

bool StampChange(const EditorContext& context)
{
    CEditorState& state = *context.state;
    if (StampModification(*state.database, state.identification, context.clock->now()) == 0)
        return true;
    context.ui->messageText(state.database->LastError(), platform::MessageIcon::Exclamation);
    return false;
}
