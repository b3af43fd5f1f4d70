#pragma once

#include "CommandTable.h"

class COrderInfo;
class CQuarnDoc;
class IOutputView;
class QTemporaryDir;
struct OutputDialogFactories;

// The offer of the laid project: "calculation.html" built in a folder of
// its own with the plan preview and the tile counts, shown in the offer
// dialog, and the folder deleted when the dialog closes. The document, view
// and dialogs are borrowed.
class OfferCommand {
public:
    OfferCommand(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs);

    // True when the command is the offer (it then ran).
    bool OnCommand(int commandId);
    bool OnUpdateCommand(int commandId, CommandState& state) const;
    // The handler's commands (OutputCommandTables.cpp).
    static const CommandTable<OfferCommand>& Commands();

private:
    bool IsOffered() const;
    void OnOfferBudget();
    // Builds the offer into the scratch folder and shows it.
    void BuildAndShow(COrderInfo& order, const QTemporaryDir& scratch);

    CQuarnDoc& m_doc;
    IOutputView& m_view;
    const OutputDialogFactories& m_dialogs;
};
