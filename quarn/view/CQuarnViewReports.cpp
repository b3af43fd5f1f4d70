// The view's print preview, the budgets (the project's, the selected area's,
// the offer and a host project's), the list of tiles not found in their
// databases and the removal of objects that lie outside the design area.
#include "CQuarnView.h"
#include "CommandIds.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"

#include "strings/ResStrings.h"
#include "ui/ModalDialog.h"
#include "ui/UiServices.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The question and message ids go to the document's user interface as numbers, while the file
// dialog's title and filter are loaded as text first.
enum : uint32_t {
    kStrRemoveAreasQuestion = 89,
    kStrRemovePatternTilesQuestion = 90,
    kStrNotAHostProject = 91,
    kStrChooseHostProject = 264,
    kStrHostProjectFilter = 350,
};

// The preview of the printed page; its own button prints.
class PrintPreviewDialog final : public platform::ModalDialog
{
public:
    PrintPreviewDialog(CQuarnView& view) : m_view(view) {}
    QString dialogName() const override { return QStringLiteral("PrintPreview"); }
    int execModal() override
    {
        // Set up in the same order as in OnFilePrint, resolution first and the program's settings
        // after it. The header band is a fixed number of dots, so another resolution here would
        // show it at a different share of the page than the print has.
        QPrinter printer;
        printer.setResolution(300);
        m_view.ApplyPrinterSettings(printer);
        QPrintPreviewDialog preview(&printer, &m_view);
        // The preview asks for its page through this signal, possibly several times, and each time
        // Print draws the whole page again on the printer it passes. The view must therefore
        // outlive the dialog.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [this](QPrinter* shown) { m_view.Print(*shown); });
        return preview.exec() == QDialog::Accepted ? platform::kDialogOk : platform::kDialogCancel;
    }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }

private:
    CQuarnView& m_view;
};

} // namespace

// Shared by OnFilePrint and the preview. Without the hook the printer keeps what the caller has
// set.
void CQuarnView::ApplyPrinterSettings(QPrinter& printer) const
{
    if (m_dialogs.applyPrinterSettings)
        m_dialogs.applyPrinterSettings(printer);
}

// An unset hook counts as a printer being there, so the commands stay enabled.
bool CQuarnView::IsPrinterAvailable() const { return !m_dialogs.printerAvailable || m_dialogs.printerAvailable(); }

// True means that the command belongs here, even if its hook is unset and nothing happens; false
// means another command or no document. The handlers called below rely on this check of m_doc.
bool CQuarnView::OnReportCommand(int commandId)
{
    if (!m_doc)
        return false;
    switch (commandId) {
    case cmd::kFilePrintPreview:
    case cmd::kFilePrintPreviewMenu:
        OnFilePrintPreview();
        return true;
    case cmd::kProjectBudget:
        if (m_dialogs.projectBudget)
            m_dialogs.projectBudget();
        return true;
    case cmd::kAreaBudget:
        if (m_dialogs.areaBudget)
            m_dialogs.areaBudget();
        return true;
    case cmd::kHostProjectBudget:
        OnHostProjectBudget();
        return true;
    case cmd::kTilesNotLoaded:
        m_doc->ShowTilesNotLoaded(QString());
        return true;
    case cmd::kRemoveUnreachable:
        OnRemoveUnreachable();
        return true;
    default:
        return false;
    }
}

bool CQuarnView::UpdateReportCommand(int commandId, CommandState& state) const
{
    if (!m_doc)
        return false;
    switch (commandId) {
    case cmd::kFilePrintPreview:
    case cmd::kFilePrintPreviewMenu:
        state.enabled = IsPrinterAvailable();
        return true;
    // Only the state of direct printing is set here; OnPrintCommand carries it out.
    case cmd::kFilePrintDirect:
    case cmd::kTilesNotLoaded:
        state.enabled = true;
        return true;
    // What the program has not given stays disabled.
    case cmd::kProjectBudget:
        state.enabled = bool(m_dialogs.projectBudget);
        return true;
    case cmd::kAreaBudget:
        state.enabled = bool(m_dialogs.areaBudget);
        return true;
    case cmd::kHostProjectBudget:
        state.enabled = bool(m_dialogs.hostProjectBudget);
        return true;
    case cmd::kRemoveUnreachable:
        // Looks at the list for the current mode: the active pattern's areas or the wall's tile
        // areas. Without an active pattern the command is disabled.
        if (m_patternDesign) {
            const CPattern* pattern = m_doc->Project().patterns.Active();
            state.enabled = pattern && !pattern->areas.IsEmpty();
        } else {
            state.enabled = m_doc->Project().tileAreas.firstArea != nullptr;
        }
        return true;
    default:
        return false;
    }
}

void CQuarnView::OnFilePrintPreview()
{
    PrintPreviewDialog preview(*this);
    m_doc->Ui().runModal(preview);
}

void CQuarnView::OnHostProjectBudget()
{
    // Checked before the user is asked for a file that nothing could read.
    if (!m_dialogs.hostProjectBudget)
        return;
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseHostProject);
    options.filter = platform::LoadStr(kStrHostProjectFilter);
    options.folder = m_doc->Settings().defaultPaths.domalProjectDir;
    options.defaultSuffix = QStringLiteral("xml");
    const QString path = m_doc->Ui().openFileName(options);
    if (path.isEmpty())
        return;
    // The hook returns 0 on success; any other result brings up the message.
    if (m_dialogs.hostProjectBudget(path) != 0)
        m_doc->Ui().messageBox(kStrNotAHostProject, platform::MessageIcon::Exclamation);
}

void CQuarnView::OnRemoveUnreachable()
{
    // The same flag chooses the question and what is removed, so the user confirms exactly the
    // kind of object that goes.
    if (!m_doc->Ui().question(m_patternDesign ? kStrRemovePatternTilesQuestion : kStrRemoveAreasQuestion))
        return;
    m_doc->RemoveInvalidObjects(m_patternDesign);
    Redraw();
}
