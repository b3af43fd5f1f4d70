// The offer of the laid project: "calculation.html" built in a folder of
// its own with the plan preview and the tile counts, shown in the offer
// dialog, and the folder deleted when the dialog closes.
#include "CQuarnView.h"

#include "calculation/HtmlPreviewImage.h"
#include "calculation/OfferScratchFolder.h"
#include "counts/TileCountCollection.h"
#include "doc/CQuarnDoc.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "HostLinkStringIds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

void CQuarnView::OnOfferBudget()
{
    if (!m_dialogs.htmlCalculation || !m_dialogs.htmlCalculationInput)
        return;
    platform::UiServices& ui = m_doc->Ui();
    COrderInfo& order = m_doc->Project().order;
    CTileCountList& counts = m_doc->Project().calculationTileCounts;
    // The offer is built in a private folder that is deleted with all it
    // holds afterwards: without one the offer is not made at all.
    const std::unique_ptr<QTemporaryDir> scratch = MakeOfferScratchFolder(m_doc->Settings().defaultPaths.tempDir);
    if (!scratch->isValid() || CreateHtmlFolder(scratch->path(), m_doc->Title(), order) != 0) {
        ui.messageBox(kStrError, platform::MessageIcon::Exclamation);
        return;
    }
    HtmlCalculationInput input = m_dialogs.htmlCalculationInput();
    input.today = m_doc->Time().now().date();
    MakeHtmlPreviewImage(order, [this, &order](QImage& picture) { return RenderPreview(picture, order.previewBox); });
    CollectTileCounts(&counts, m_doc->Project().tileAreas, *m_doc);
    if (PrepareHtml(input, order, counts, ui) == 0) {
        HtmlCalculationRun run;
        run.order = &order;
        run.printHeader = QCoreApplication::applicationName() + QStringLiteral(" : ") + m_doc->Title()
                          + QStringLiteral(" &b&b&p");
        run.rebuild = [&input, &order, &counts, &ui] { return PrepareHtml(input, order, counts, ui); };
        run.startFolder = m_doc->Settings().defaultPaths.projectDir;
        run.today = input.today;
        run.log = input.log;
        if (const std::unique_ptr<platform::ModalDialog> dialog = m_dialogs.htmlCalculation(run))
            ui.runModal(*dialog);
    }
    counts.RemoveAll();
    scratch->remove();
}
