/*
 * Carries requests from the project document out to the main window, the tile panel and the
 * dialogs, and brings their answers back. Frame and panel are looked up through the application at
 * the time of the call; when one is missing, a setter does nothing and a getter returns a neutral
 * value such as -1, 0 or an empty string. The state kept here is the document pointer, which
 * arrives after construction, and the window and last percent of a long job, which runs as
 * BeginJobProgress, repeated ShowJobProgress, then EndJobProgress.
 */
#include "CMainFrameLink.h"

#include "CCoordStackBar.h"
#include "CDialogPrintStatus.h"
#include "CDatabaseBar.h"
#include "CMainFrame.h"
#include "CNumericBar.h"
#include "CPatternBar.h"
#include "CQuarnApp.h"
#include "CQuickBar.h"
#include "CommandIds.h"
#include "BudgetDialogLink.h"
#include "budget/BudgetDialogContext.h"
#include "budget/CDialogNoFoundFliesen.h"
#include "ViewDialogPresenter.h"
#include "doc/CQuarnDoc.h"
#include "geometry/CDialogArcSegment.h"
#include "host/CDialogToDomal.h"
#include "geometry/CDialogNewSegment.h"
#include "project/CDialogWallDefinition.h"
#include "properties/CDInvalidDecors.h"
#include "pattern/CPattern.h"
#include "records/CCoords.h"
#include "ui/UiServices.h"
#include "tilepanel/CDialogTilePanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalBlocker>

#include <utility>

CMainFrameLink::CMainFrameLink(CQuarnApp& app) : m_app(app) {}

// Defined here because the header only forward-declares CDialogPrintStatus, and unique_ptr needs
// the complete type to delete it.
CMainFrameLink::~CMainFrameLink() = default;

// May be null, so callers test the result before use. Asking anew on each call avoids keeping a
// pointer to a frame that is not made yet or already gone.
CMainFrame* CMainFrameLink::Frame() const { return m_app.MainFrame(); }

bool CMainFrameLink::AskWallDefinition(int32_t width, int32_t height, WallDefinition& answer)
{
    // The leading :: is needed: the member of the same name hides the free function, so an
    // unqualified call would find only this method. The same holds for the segment, transfer and
    // decor questions below.
    return ::AskWallDefinition(m_app.Ui(), width, height, answer);
}

bool CMainFrameLink::AskNewSegment(bool closing, NewSegmentFields& fields)
{
    return ::AskNewSegment(m_app.Ui(), closing, fields);
}

bool CMainFrameLink::AskArcSegment(bool closing, ArcSegmentFields& fields)
{
    return ::AskArcSegment(m_app.Ui(), closing, fields);
}

int32_t CMainFrameLink::AskTransferToDomal(bool changed)
{
    return ::AskTransferToDomal(m_app.Ui(), changed);
}

// The dialog is the view's by name: it runs through the program's presenter.
bool CMainFrameLink::AskTilePlacement(int32_t& placement)
{
    CQuarnDoc* document = m_document;
    if (!document)
        return false;
    // One variant holds the dialog's single value. It starts as the caller's placement, and both
    // callbacks ignore the field name, so a second field in the dialog would overwrite the first.
    QVariant chosen = placement;
    const ViewDialogValues values{[&chosen](const QString&) { return chosen; },
                                  [&chosen](const QString&, const QVariant& value) { chosen = value; }};
    // Any result but OK leaves placement untouched, even if the dialog has already written to
    // chosen.
    if (PresentViewDialog(m_app.Ui(), *document, QStringLiteral("CDTileInsert"), values) != platform::kDialogOk)
        return false;
    placement = chosen.toInt();
    return true;
}

// The last argument is ignored; the dialog gets the list of decors itself.
bool CMainFrameLink::AskRemoveInvalidDecors(const QString& areaLabel,
                                            const std::list<PartPointer<CDecorating*>>& decors, int32_t)
{
    return ::AskRemoveInvalidDecors(m_app.Ui(), areaLabel, decors);
}

// Without a document the command still runs, but the result is false.
bool CMainFrameLink::RunFileSave()
{
    m_app.OnFileSave();
    // The Save command clears the modified mark only when the file was written.
    return m_document && !m_document->IsModified();
}

void CMainFrameLink::FillCoordStack(const std::list<CCoords>& stack)
{
    // The frame can exist without this bar, so both are tested.
    if (CMainFrame* frame = Frame(); frame && frame->CoordStackBar())
        frame->CoordStackBar()->FillList(QList<CCoords>(stack.begin(), stack.end()));
}

int32_t CMainFrameLink::SelectedCoordIndex() const
{
    CMainFrame* frame = Frame();
    // Index 0 is a real entry, so a missing frame or bar is reported as -1.
    return frame && frame->CoordStackBar() ? frame->CoordStackBar()->List()->currentIndex() : -1;
}

QString CMainFrameLink::CoordEditText() const { return Frame() ? Frame()->GetCoordEditText() : QString(); }

void CMainFrameLink::ReplaceCoordEntry(const QString& text)
{
    if (CMainFrame* frame = Frame())
        frame->ReplaceCoordEntry(text);
}

void CMainFrameLink::SetNumericInput(int32_t x, int32_t y)
{
    if (CMainFrame* frame = Frame(); frame && frame->NumericBar()) {
        frame->NumericBar()->SetX(x);
        frame->NumericBar()->SetY(y);
    }
}

void CMainFrameLink::ShowMargins(int32_t x, int32_t y)
{
    if (CMainFrame* frame = Frame(); frame && frame->QuickBar()) {
        frame->QuickBar()->SetX(x);
        frame->QuickBar()->SetY(y);
    }
}

// One combo item per pattern in list order, with its small thumbnail; the
// active pattern selected, its name and gap in the bar's fields.
void CMainFrameLink::RefreshPatternBar()
{
    CMainFrame* frame = Frame();
    const CQuarnDoc* document = m_document;
    if (!frame || !frame->PatternBar() || !document)
        return;
    CPatternBar& bar = *frame->PatternBar();
    QComboBox& combo = *bar.PatternCombo();
    // Clearing, filling and selecting would emit index changes as if the user had picked a
    // pattern. The blocker silences the combo until the method returns, so it covers
    // setCurrentIndex below too.
    const QSignalBlocker quiet(combo);
    combo.clear();
    const CPatternList& patterns = document->Project().patterns;
    const std::vector<QImage>& thumbnails = patterns.SmallImages();
    for (int32_t i = 0; i < patterns.GetCount(); ++i) {
        const size_t index = static_cast<size_t>(i);
        // There may be fewer thumbnails than patterns. With 3 patterns and 2 images, index 2 fails
        // the test 2 < 2 and the item gets an empty icon. It is still added, so item positions
        // keep matching list positions.
        const QImage thumbnail = index < thumbnails.size() ? thumbnails[index] : QImage();
        combo.addItem(QIcon(QPixmap::fromImage(thumbnail)), patterns.GetAt(i)->name);
    }
    const CPattern* active = patterns.Active();
    // Must follow the loop, since a combo can only select an item it already has.
    combo.setCurrentIndex(patterns.IndexOf(active));
    bar.SetLabel(active ? active->name : QString());
    // Without an active pattern the label is emptied, but the gap field keeps its last value.
    if (active)
        bar.SetGapWidth(active->gap);
}

int32_t CMainFrameLink::SelectedPatternItem() const
{
    CMainFrame* frame = Frame();
    // The item index is also the pattern's position in the list, because RefreshPatternBar adds
    // items in list order. -1 means no selection or no bar.
    return frame && frame->PatternBar() ? frame->PatternBar()->PatternCombo()->currentIndex() : -1;
}

QString CMainFrameLink::PatternLabel() const
{
    CMainFrame* frame = Frame();
    return frame && frame->PatternBar() ? frame->PatternBar()->GetLabel() : QString();
}

void CMainFrameLink::ShowPatternLabel(const QString& name)
{
    if (CMainFrame* frame = Frame(); frame && frame->PatternBar())
        frame->PatternBar()->SetLabel(name);
}

void CMainFrameLink::LimitPatternLabel(std::function<bool(const QString&)> fits,
                                       std::function<QString()> whyRefused)
{
    // The second callback asks whyRefused only when it runs, so the text fits the moment of
    // refusal. It holds a plain frame pointer and must not be called after the frame is gone.
    if (CMainFrame* frame = Frame(); frame && frame->PatternBar())
        frame->PatternBar()->SetLabelRule(std::move(fits), [frame, whyRefused = std::move(whyRefused)] {
            frame->SetMessageText(whyRefused());
        });
}

int32_t CMainFrameLink::PatternGapField() const
{
    CMainFrame* frame = Frame();
    // A missing bar also gives 0, which the caller cannot tell from a real gap of 0.
    return frame && frame->PatternBar() ? frame->PatternBar()->GetGapWidth() : 0;
}

void CMainFrameLink::ShowPatternGap(int32_t gap)
{
    if (CMainFrame* frame = Frame(); frame && frame->PatternBar())
        frame->PatternBar()->SetGapWidth(gap);
}

QPoint CMainFrameLink::PatternStepFields() const
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->PatternBar())
        return {};
    return QPoint(frame->PatternBar()->GetGridStepX(), frame->PatternBar()->GetGridStepY());
}

void CMainFrameLink::ShowPatternBar(bool show)
{
    if (CMainFrame* frame = Frame())
        frame->ShowPatternBar(show);
}

// The view's commands show and hide these bars; a shown bar takes its place
// in the frame's arrangement again.
namespace {

void ShowFrameBar(CMainFrame* frame, int barId, bool show)
{
    // Without a frame, or while the bar has not been created, the request is dropped.
    CQuarnToolBar* bar = frame ? frame->Bar(barId) : nullptr;
    if (!bar)
        return;
    if (show)
        frame->ArrangeBars();
    bar->setVisible(show);
}

} // namespace

void CMainFrameLink::ShowDatabaseBar(bool show) { ShowFrameBar(Frame(), cmd::kDatabaseBar, show); }
void CMainFrameLink::ShowQuickBar(bool show) { ShowFrameBar(Frame(), cmd::kQuickBar, show); }

void CMainFrameLink::SetNumericAngle(float degrees)
{
    if (CMainFrame* frame = Frame(); frame && frame->NumericBar())
        frame->NumericBar()->SetAngle(degrees);
}

void CMainFrameLink::ClearNumericInput()
{
    if (CMainFrame* frame = Frame(); frame && frame->NumericBar())
        frame->NumericBar()->Clear();
}

void CMainFrameLink::ShowPatternSteps(int32_t x, int32_t y)
{
    if (CMainFrame* frame = Frame(); frame && frame->PatternBar()) {
        frame->PatternBar()->SetGridStepX(x);
        frame->PatternBar()->SetGridStepY(y);
    }
}

// Maps the document's box names to the database bar's combos. The catalogue methods below all go
// through it and take null as "nothing to do".
QComboBox* CMainFrameLink::Box(CatalogueBox box) const
{
    CMainFrame* frame = Frame();
    if (!frame || !frame->DatabaseBar())
        return nullptr;
    switch (box) {
    case CatalogueBox::Database: return frame->DatabaseBar()->ComboBox(CDatabaseBar::kDatabase);
    case CatalogueBox::Brand: return frame->DatabaseBar()->ComboBox(CDatabaseBar::kBrand);
    // The two sides name this box differently: Family here is kProgram in the bar.
    case CatalogueBox::Family: return frame->DatabaseBar()->ComboBox(CDatabaseBar::kProgram);
    case CatalogueBox::Series: return frame->DatabaseBar()->ComboBox(CDatabaseBar::kSeries);
    }
    // Reached by a value that has no case above.
    return nullptr;
}

void CMainFrameLink::ClearCatalogueBox(CatalogueBox box)
{
    if (QComboBox* combo = Box(box))
        combo->clear();
}

void CMainFrameLink::AddCatalogueBoxItem(CatalogueBox box, const QString& text)
{
    if (QComboBox* combo = Box(box))
        combo->addItem(text);
}

void CMainFrameLink::SelectCatalogueBoxItem(CatalogueBox box, int32_t index)
{
    // Signals are not blocked here, unlike in RefreshPatternBar, so a changed index reaches
    // whatever listens to the combo.
    if (QComboBox* combo = Box(box))
        combo->setCurrentIndex(index);
}

int32_t CMainFrameLink::SelectedCatalogueBoxItem(CatalogueBox box) const
{
    const QComboBox* combo = Box(box);
    return combo ? combo->currentIndex() : -1;
}

void CMainFrameLink::EnableCatalogueBox(CatalogueBox box, bool enable)
{
    if (QComboBox* combo = Box(box))
        combo->setEnabled(enable);
}

void CMainFrameLink::RepaintNow()
{
    // repaint draws at once instead of queuing an update, so the window changes even while a long
    // operation keeps the event loop waiting.
    if (CMainFrame* frame = Frame())
        frame->repaint();
}

void CMainFrameLink::ShowStatusText(const QString& text)
{
    if (CMainFrame* frame = Frame())
        frame->SetMessageText(text);
}

void CMainFrameLink::SetStatusReady()
{
    if (CMainFrame* frame = Frame())
        frame->SetReady();
}

void CMainFrameLink::BeginProgress(int32_t stringId, int32_t range)
{
    // Pair this with EndProgress, which hides the progress display and puts the ready text back in
    // place of this message.
    if (CMainFrame* frame = Frame()) {
        frame->SetMessageId(uint32_t(stringId));
        frame->ShowProgress(0, range, 1, 0);
    }
}

void CMainFrameLink::StepProgress()
{
    if (CMainFrame* frame = Frame())
        frame->StepProgress();
}

void CMainFrameLink::EndProgress()
{
    if (CMainFrame* frame = Frame()) {
        frame->HideProgress();
        frame->SetReady();
    }
}

// The print job's progress window, application-modal: while the job lets
// events through, nothing but its Storno (or Escape) reaches the program.
void CMainFrameLink::BeginJobProgress(const QString& text)
{
    // Assigning a new window destroys one left over from an earlier job.
    m_jobProgress = std::make_unique<CDialogPrintStatus>(Frame(), Qt::ApplicationModal);
    m_jobProgress->SetJob(text, text);
    // No real percent equals -1, so the first report is drawn even when it is 0.
    m_jobPercent = -1;
}

// Returns true while the job may go on and false once it was aborted. Without a progress window
// nobody can abort, so the answer is true.
bool CMainFrameLink::ShowJobProgress(int32_t percent)
{
    // Once Storno hid the window nothing blocks the main window any more:
    // no further events until the job has ended.
    if (!m_jobProgress || CDialogPrintStatus::AbortRequested())
        return !m_jobProgress;
    // Redraws only when the number changes. Reports of 0, 0 and 1 call ShowPage twice, but events
    // are still handled three times.
    if (percent != m_jobPercent) {
        m_jobProgress->ShowPage(percent, 100, QString());
        m_jobPercent = percent;
    }
    // Runs on every report that gets this far, or a click on Storno would wait until the percent
    // changes. Timers and other queued events can run here too, so the job must cope with being
    // interrupted.
    QCoreApplication::processEvents();
    // Asked again because the events just handled may have included the abort.
    return !CDialogPrintStatus::AbortRequested();
}

// After this ShowJobProgress finds no window and returns true without handling events.
void CMainFrameLink::EndJobProgress() { m_jobProgress.reset(); }

// The status of areas and tiles and the tile panel come with the view and
// the tile panel.
QString CMainFrameLink::StatusText() const { return Frame() ? Frame()->GetMessageText() : QString(); }

void CMainFrameLink::SetStatusInfo(const QString& text)
{
    if (CMainFrame* frame = Frame())
        frame->SetStatusInfo(text);
}

void CMainFrameLink::ShowDocumentTitle(const QString& title)
{
    if (CMainFrame* frame = Frame())
        frame->ShowDocumentTitle(title);
}

void CMainFrameLink::ShowMissingTiles(const CMissingTileList& tiles, const QString& projectName,
                                      const QString& company)
{
    if (!m_document)
        return;
    // The lambda refers to this method's arguments, so it must not be kept beyond this call.
    RunBudgetDialog(m_app, *m_document, [&](const BudgetDialogContext& context) {
        ShowMissingTilesDialog(context, tiles, projectName, company, Frame());
    });
}

bool CMainFrameLink::StartAutoSaveTimer(int32_t periodMs)
{
    CMainFrame* frame = Frame();
    // The frame answers with a number, where 0 means that no timer was started.
    return frame && frame->StartAutoSaveTimer(periodMs) != 0;
}

void CMainFrameLink::StopAutoSaveTimer()
{
    if (CMainFrame* frame = Frame())
        frame->StopAutoSaveTimer();
}
// ---- The tile panel (absent before the view and without a document) ----

bool CMainFrameLink::IsTilePanelListShown() const
{
    const CDialogTilePanel* panel = m_app.TilePanel();
    return panel && panel->IsCatalogueListShown();
}

void CMainFrameLink::EnableTilePanel(bool enable)
{
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->EnablePanel(enable);
}

void CMainFrameLink::RefreshTilePanel()
{
    if (CDialogTilePanel* panel = m_app.TilePanel()) {
        // The combo is filled first so that the active tile is shown against the new entries.
        panel->FillTileCombo(false);
        panel->ShowActiveTile();
    }
}

int32_t CMainFrameLink::SelectTileInPanel(const CatalogueTileKey& key)
{
    CDialogTilePanel* panel = m_app.TilePanel();
    // -1 is the answer when there is no panel.
    return panel ? panel->SelectTile(key.title, key.supplyNumber, key.width, key.height, true) : -1;
}

void CMainFrameLink::ShowTilePanel(bool show)
{
    if (CDialogTilePanel* panel = m_app.TilePanel()) {
        panel->setVisible(show);
        // A hidden panel needs no layout; it is laid out when shown again.
        if (show)
            panel->LayoutControls();
    }
}

void CMainFrameLink::PlaceTilePanel(int32_t side)
{
    if (CDialogTilePanel* panel = m_app.TilePanel()) {
        // The sign picks the side: -1 docks left, 1 clears the left docking, and 0 keeps the
        // present side and only renews the layout. Docking comes first so that the layout uses the
        // new side.
        if (side != 0)
            panel->SetDockedLeft(side < 0);
        panel->LayoutControls();
    }
}

void CMainFrameLink::EnableTilePanelAction(bool enable)
{
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->EnableActionButton(enable);
}

void CMainFrameLink::SetTilePanelPatternMode(bool patternDesign)
{
    if (CDialogTilePanel* panel = m_app.TilePanel())
        panel->SetActionButtonIcon(patternDesign);
}

QImage CMainFrameLink::ResourceBitmap(int32_t id) const
{
    // The id forms the file name, so 130 reads bitmaps/130.png. Data that cannot be decoded as PNG
    // gives a null image, which callers can test with isNull.
    return QImage::fromData(m_app.Bundle().readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
}
