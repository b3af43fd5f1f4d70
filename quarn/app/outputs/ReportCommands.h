#pragma once

#include "CommandTable.h"

class CQuarnDoc;
class IOutputView;
struct OutputDialogFactories;

// The budgets (the project's, the selected area's and a host project's),
// the list of tiles not found in their databases and the removal of objects
// that lie outside the design area. The document, view and dialogs are
// borrowed.
class ReportCommands {
public:
    ReportCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs);

    // True when the command is one of these (it then ran).
    bool OnCommand(int commandId);
    bool OnUpdateCommand(int commandId, CommandState& state) const;
    // The handler's commands (OutputCommandTables.cpp).
    static const CommandTable<ReportCommands>& Commands();

private:
    void OnHostProjectBudget();
    void OnRemoveUnreachable();
    // The design area holds something to check: in pattern design tiles of
    // the active pattern, else tile areas.
    bool HasObjectsToCheck() const;

    CQuarnDoc& m_doc;
    IOutputView& m_view;
    const OutputDialogFactories& m_dialogs;
};
