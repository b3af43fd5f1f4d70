// The output handlers' commands: for each command id what it does and when
// its menu entry is enabled. The output commands are asked after the
// application's own, in the order of OutputCommands.
#include "ExportCommands.h"
#include "OfferCommand.h"
#include "OutputDialogs.h"
#include "PrintCommands.h"
#include "ReportCommands.h"

#include "CommandIds.h"
#include "doc/CQuarnDoc.h"

#include <QString>

#include <functional>
#include <utility>

namespace {

// A rule whose entry is enabled by the predicate.
template <typename Handler, typename Predicate>
typename CommandTable<Handler>::Update EnabledIf(Predicate predicate)
{
    // The predicate is copied into the rule, because the rule is kept in a static table and
    // outlives this call.
    return [predicate](const Handler& handler, CommandState& state) {
        state.enabled = predicate(handler);
        // The answer does not depend on the predicate: a disabled entry returns true as well, and
        // only state.enabled tells the difference.
        return true;
    };
}

} // namespace

// ---- Printing ----

const CommandTable<PrintCommands>& PrintCommands::Commands()
{
    using Print = PrintCommands;
    // The printer is asked for at each update, not when the table is built, so the entries follow
    // a printer that comes or goes. Direct printing runs the same OnFilePrint as the ordinary
    // entry but stays enabled without this test.
    const auto printerAvailable = EnabledIf<Print>([](const Print& print) { return print.IsPrinterAvailable(); });
    static const CommandTable<Print> table = CheckedCommandTable<Print>({
        {cmd::kFilePrint, Runs(&Print::OnFilePrint), printerAvailable},
        {cmd::kFilePrintDirect, Runs(&Print::OnFilePrint), EnabledIf<Print>([](const Print&) { return true; })},
        {cmd::kFilePrintPreview, Runs(&Print::OnFilePrintPreview), printerAvailable},
        {cmd::kFilePrintPreviewMenu, Runs(&Print::OnFilePrintPreview), printerAvailable},
    });
    return table;
}

// The table is static and shared by all handlers of the type, so the object to act on is passed
// with each call; no rule may capture one.
bool PrintCommands::OnCommand(int commandId) { return Commands().OnCommand(*this, commandId); }

bool PrintCommands::OnUpdateCommand(int commandId, CommandState& state) const
{
    // Predicates get the handler as const, so asking for the state of a menu entry cannot run a
    // command that changes it.
    return Commands().OnUpdateCommand(*this, commandId, state);
}

// ---- Exports ----

const CommandTable<ExportCommands>& ExportCommands::Commands()
{
    using Export = ExportCommands;
    // Both picture exports depend on the colour display setting, read anew at each update; the DXF
    // export does not.
    const auto withTextures = EnabledIf<Export>(
        [](const Export& exports) { return std::as_const(exports.m_doc).Settings().display.color; });
    static const CommandTable<Export> table = CheckedCommandTable<Export>({
        {cmd::kExportDxf, Runs(&Export::OnExportDxf), EnabledIf<Export>([](const Export& exports) {
             // Without the settings dialog OnExportDxf would return at once, so the entry needs it
             // as well as the DXF library.
             return exports.m_doc.IsDxfLibraryAvailable() && exports.m_dialogs.dxfExportSettings;
         })},
        {cmd::kExportJpg, Runs(&Export::OnExportJpg), withTextures},
        {cmd::kExportAreasJpg, Runs(&Export::OnExportAreasJpg), withTextures},
    });
    return table;
}

bool ExportCommands::OnCommand(int commandId) { return Commands().OnCommand(*this, commandId); }

bool ExportCommands::OnUpdateCommand(int commandId, CommandState& state) const
{
    return Commands().OnUpdateCommand(*this, commandId, state);
}

// ---- The offer ----

const CommandTable<OfferCommand>& OfferCommand::Commands()
{
    // OnOfferBudget begins with the same IsOffered test, so a command that arrives while the entry
    // is disabled does nothing.
    static const CommandTable<OfferCommand> table = CheckedCommandTable<OfferCommand>({
        {cmd::kOfferBudget, Runs(&OfferCommand::OnOfferBudget),
         EnabledIf<OfferCommand>([](const OfferCommand& offer) { return offer.IsOffered(); })},
    });
    return table;
}

bool OfferCommand::OnCommand(int commandId) { return Commands().OnCommand(*this, commandId); }

bool OfferCommand::OnUpdateCommand(int commandId, CommandState& state) const
{
    return Commands().OnUpdateCommand(*this, commandId, state);
}

// ---- Budgets and checks ----

const CommandTable<ReportCommands>& ReportCommands::Commands()
{
    using Report = ReportCommands;
    // What the program has not given stays disabled and does nothing.
    using Dialog = std::function<void()> OutputDialogFactories::*;
    // The argument is a pointer to a member, not a dialog: it names which field to look up, and
    // the lookup happens in the m_dialogs of the report given at the call. That is why one static
    // table can serve each ReportCommands.
    const auto budget = [](Dialog dialog) -> CommandTable<Report>::Run {
        return [dialog](Report& report) {
            // The test is needed because calling an empty std::function throws. The command counts
            // as handled either way.
            if (report.m_dialogs.*dialog)
                (report.m_dialogs.*dialog)();
            return true;
        };
    };
    const auto given = [](Dialog dialog) {
        // The explicit bool is needed: std::function does not convert to the bool state.enabled by
        // itself.
        return EnabledIf<Report>([dialog](const Report& report) { return bool(report.m_dialogs.*dialog); });
    };
    static const CommandTable<Report> table = CheckedCommandTable<Report>({
        {cmd::kProjectBudget, budget(&OutputDialogFactories::projectBudget),
         given(&OutputDialogFactories::projectBudget)},
        {cmd::kAreaBudget, budget(&OutputDialogFactories::areaBudget), given(&OutputDialogFactories::areaBudget)},
        {cmd::kHostProjectBudget, Runs(&Report::OnHostProjectBudget),
         EnabledIf<Report>([](const Report& report) { return bool(report.m_dialogs.hostProjectBudget); })},
        {cmd::kTilesNotLoaded,
         [](Report& report) {
             // Goes straight to the document, without a handler method or a dialog of m_dialogs,
             // so the entry has nothing to wait for and is enabled at any time.
             report.m_doc.ShowTilesNotLoaded(QString());
             return true;
         },
         EnabledIf<Report>([](const Report&) { return true; })},
        {cmd::kRemoveUnreachable, Runs(&Report::OnRemoveUnreachable),
         EnabledIf<Report>([](const Report& report) { return report.HasObjectsToCheck(); })},
    });
    return table;
}

bool ReportCommands::OnCommand(int commandId) { return Commands().OnCommand(*this, commandId); }

bool ReportCommands::OnUpdateCommand(int commandId, CommandState& state) const
{
    return Commands().OnUpdateCommand(*this, commandId, state);
}
