#pragma once

#include "ExportCommands.h"
#include "OfferCommand.h"
#include "OutputDialogs.h"
#include "PrintCommands.h"
#include "ReportCommands.h"

// The commands that make outputs of the project: exports, the offer,
// printing and the reports. The main program asks them after the design
// view, the frame and the application; they exist only with a project
// document. The document and the view are borrowed and must outlive them.
class OutputCommands {
public:
    OutputCommands(CQuarnDoc& document, IOutputView& view, OutputDialogFactories dialogs);
    OutputCommands(const OutputCommands&) = delete;
    OutputCommands& operator=(const OutputCommands&) = delete;

    // True when one of the handlers took the command.
    bool OnCommand(int commandId);
    // True when one of the handlers has an update rule for the command;
    // state filled in.
    bool OnUpdateCommand(int commandId, CommandState& state) const;

private:
    OutputDialogFactories m_dialogs;
    PrintCommands m_printing;
    ExportCommands m_exports;
    OfferCommand m_offer;
    ReportCommands m_reports;
};
