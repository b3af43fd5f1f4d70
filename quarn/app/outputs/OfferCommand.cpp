/*
 * Makes the project's offer as HTML in a scratch folder and shows it in a modal dialog.
 * OnOfferBudget makes the folder and has the document hand its order to BuildAndShow, which fills
 * the folder, draws the preview, collects the tile counts and runs the dialog. Order, input and
 * counts are shared by reference until the dialog closes, so counts and folder are cleared only
 * after it.
 */
#include "OfferCommand.h"

#include "IOutputView.h"
#include "OutputDialogs.h"

#include "calculation/HtmlPreviewImage.h"
#include "calculation/OfferScratchFolder.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentOffer.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "HostLinkStringIds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <utility>

OfferCommand::OfferCommand(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs)
    : m_doc(document), m_view(view), m_dialogs(dialogs)
{
}

bool OfferCommand::IsOffered() const { return m_dialogs.offer.input && m_dialogs.offer.dialog; }

void OfferCommand::OnOfferBudget()
{
    if (!IsOffered())
        return;
    // The offer is built in a private folder that is deleted with all it
    // holds afterwards: without one the offer is not made at all.
    const std::unique_ptr<QTemporaryDir> scratch =
        MakeOfferScratchFolder(std::as_const(m_doc).Settings().defaultPaths.tempDir);
    // The callback holds the local scratch by reference and must have run before ChangeOfferOrder
    // returns, as the folder is removed next.
    m_doc.Offer().ChangeOfferOrder([this, &scratch](COrderInfo& order) { BuildAndShow(order, *scratch); });
    scratch->remove();
}

void OfferCommand::BuildAndShow(COrderInfo& order, const QTemporaryDir& scratch)
{
    platform::UiServices& ui = m_doc.Ui();
    // isValid comes first: the path is used only when the folder could be made.
    if (!scratch.isValid() || CreateHtmlFolder(scratch.path(), m_doc.Title(), order) != 0) {
        ui.messageBox(kStrError, platform::MessageIcon::Exclamation);
        return;
    }
    HtmlCalculationInput input = m_dialogs.offer.input();
    input.today = m_doc.Time().now().date();
    MakeHtmlPreviewImage(order,
                         [this, &order](QImage& picture) { return m_view.RenderPreview(picture, order.previewBox); });
    const CTileCountList& counts = m_doc.Offer().CollectOfferCounts();
    if (PrepareHtml(input, order, counts, ui) == 0) {
        HtmlCalculationRun run;
        run.order = &order;
        run.printHeader = QCoreApplication::applicationName() + QStringLiteral(" : ") + m_doc.Title()
                          + QStringLiteral(" &b&b&p");
        // The dialog can call this to prepare the HTML again; the captured locals outlive it, as
        // runModal returns before they go.
        run.rebuild = [&input, &order, &counts, &ui] { return PrepareHtml(input, order, counts, ui); };
        run.startFolder = std::as_const(m_doc).Settings().defaultPaths.projectDir;
        run.today = input.today;
        run.log = input.log;
        if (const std::unique_ptr<platform::ModalDialog> dialog = m_dialogs.offer.dialog(run))
            ui.runModal(*dialog);
    }
    m_doc.Offer().ClearOfferCounts();
}
