/*
 * Offers a command to printing, exports, the offer and the reports in that order and stops at the
 * first handler that takes it.
 */
#include "OutputCommands.h"

#include <utility>

// m_dialogs is declared before the handlers because printing and reports keep a reference to this
// member: it must be built first and destroyed last.
OutputCommands::OutputCommands(CQuarnDoc& document, IOutputView& view, OutputDialogFactories dialogs)
    : m_dialogs(std::move(dialogs)),
      m_printing(document, view, m_dialogs),
      m_exports(document, view, m_dialogs),
      m_offer(document, view, m_dialogs),
      m_reports(document, view, m_dialogs)
{
}

bool OutputCommands::OnCommand(int commandId)
{
    return m_printing.OnCommand(commandId) || m_exports.OnCommand(commandId) || m_offer.OnCommand(commandId)
           || m_reports.OnCommand(commandId);
}

bool OutputCommands::OnUpdateCommand(int commandId, CommandState& state) const
{
    return m_printing.OnUpdateCommand(commandId, state) || m_exports.OnUpdateCommand(commandId, state)
           || m_offer.OnUpdateCommand(commandId, state) || m_reports.OnUpdateCommand(commandId, state);
}
