/*
 * Shows the current tile of the document's catalogue list and lets the user step, sort, filter and
 * apply it. The tile box, icon list, slider and counters share one index, m_index, which counts
 * visible tiles only. User steps run through MoveTo, which moves the catalogue's current tile and
 * then calls ShowActiveTile. When the set or order of tiles changes, FillTileCombo rebuilds the
 * index range, and ShowActiveTile must follow to renew picture and texts. Button states come from
 * an ActionState snapshot judged by the panel rules, and the tile actions themselves are handed to
 * m_actions.
 */
#include "CDialogTilePanel.h"

#include "CDialogDatabaseFilter.h"
#include "CDialogTileProperties.h"
#include "TilePanelRules.h"

#include "CTilePictureCanvas.h"
#include "DialogLayout.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/IStatusPane.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"
#include "area/CTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using platform::ControlName;

namespace {

constexpr int kListWidth = 130;
constexpr int kColumnWidth = 230;
// Indexed by the button ids of m_rotationGroup, so the order must match rotationIds in
// BuildControls: id 2 means 180 degrees.
constexpr float kRotations[] = {0.0f, 90.0f, 180.0f, 270.0f};

} // namespace

// The order matters: the controls must exist before SetButtonIcon can look them up by name, and
// the sizes are measured before the first fill. The panel starts expanded, with the icon list
// closed.
CDialogTilePanel::CDialogTilePanel(platform::UiServices& ui, CQuarnDoc& document, TilePanelViewHooks hooks,
                                   QWidget* owner)
    : CScrollDialog(owner), m_ui(ui), m_document(document), m_hooks(hooks), m_actions(document, hooks)
{
    setObjectName(QStringLiteral("CDialogTilePanel"));
    setFrameShape(QFrame::NoFrame);
    BuildControls();
    // The buttons' pictures; a button keeps its letter where the bundle has
    // no picture.
    const QRgb actionKey = qRgb(255, 255, 0);
    SetButtonIcon(kPrimary, 251, actionKey);
    SetButtonIcon(kSecondary, 252, actionKey);
    SetButtonIcon(kPattern, 253, actionKey);
    SetButtonIcon(kDecor, 250, actionKey);
    SetButtonIcon(kDock, 275, qRgb(255, 0, 255));
    SetButtonIcon(kCollapse, 153, qRgb(255, 255, 255));
    Content()->adjustSize();
    // With the list open the panel is 230 + 130 = 360 wide, without it 230.
    m_wideWidth = kColumnWidth + kListWidth;
    m_narrowWidth = kColumnWidth;
    m_fullHeight = std::max(Content()->sizeHint().height(), 400);
    // The collapsed panel ends 10 pixels below the collapse button, so that button stays reachable
    // and the properties group under it is cut off. With the button's lower edge at 380 the height
    // becomes 390. The position is only meaningful once adjustSize has laid out the content.
    QWidget* collapse = ControlWidget(kCollapse);
    m_collapsedHeight = collapse->mapTo(Content(), QPoint(0, collapse->height())).y() + 10;
    m_height = m_fullHeight;
    m_width = m_narrowWidth;
    m_catalogue->hide();
    resize(m_width, m_height);
    InitDialog();
    SetContentRect(QRect(0, 0, m_narrowWidth, m_fullHeight));
    FillTileCombo(false);
    ShowActiveTile();
}

// Finds a control by the object name derived from its id; the result is null when the content has
// no such control.
QWidget* CDialogTilePanel::ControlWidget(int id) const { return Content()->findChild<QWidget*>(ControlName(id)); }

// Builds the widgets first and connects them last, because the connections look their buttons up
// by id. A new control has to be created and named above that block.
void CDialogTilePanel::BuildControls()
{
    QWidget* content = Content();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 4, 4, 4);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    m_catalogue = Named(new QListWidget(content), kCatalogueList);
    m_catalogue->setViewMode(QListView::IconMode);
    m_catalogue->setFixedWidth(kListWidth - 8);
    row->addWidget(m_catalogue);

    auto* top = new QHBoxLayout;
    m_combo = Named(new QComboBox(content), kTileCombo);
    m_combo->setEditable(true);
    // The edit line serves as search text. Without NoInsert, pressing Enter would add the typed
    // text as an item, and item numbers would no longer equal visible tile indices.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(m_combo, 1);
    top->addWidget(MakeButton(content, kCatalogueButton, QStringLiteral("K")));
    column->addLayout(top);
    m_slider = Named(new QSlider(Qt::Horizontal, content), kSlider);
    m_slider->setTickPosition(QSlider::TicksBelow);
    column->addWidget(m_slider);
    auto* steps = new QHBoxLayout;
    steps->addWidget(MakeButton(content, kPrevious, QStringLiteral("<")));
    steps->addWidget(MakeReadOnlyField(content, kPosition));
    steps->addWidget(new QLabel(QStringLiteral("/"), content));
    steps->addWidget(MakeReadOnlyField(content, kTotal));
    steps->addWidget(MakeButton(content, kNext, QStringLiteral(">")));
    steps->addWidget(MakeButton(content, kFind, QStringLiteral("?")));
    column->addLayout(steps);
    auto* sort = new QHBoxLayout;
    auto* byTitle = Named(new QRadioButton(QStringLiteral("O"), content), kByTitle);
    auto* bySupply = Named(new QRadioButton(QStringLiteral("K"), content), kBySupplyNumber);
    m_sortGroup = new QButtonGroup(content);
    // These ids arrive in OnSortKey and go on unchanged as the catalogue's sort key;
    // EnableTileControls uses the same numbering to check the right button.
    m_sortGroup->addButton(byTitle, 0);
    m_sortGroup->addButton(bySupply, 1);
    sort->addWidget(byTitle);
    sort->addWidget(bySupply);
    sort->addWidget(Named(new QCheckBox(QStringLiteral("filtr:"), content), kFilterOn));
    sort->addWidget(MakeButton(content, kFilterSettings, QStringLiteral("...")));
    column->addLayout(sort);
    m_picture = Named(new CTilePictureCanvas(content), kPicture);
    m_picture->setMinimumSize(kColumnWidth - 20, 150);
    column->addWidget(m_picture);
    auto* size = new QGroupBox(QStringLiteral("Rozměr š x v [mm]"), content);
    auto* sizeRow = new QHBoxLayout(size);
    sizeRow->addWidget(MakeReadOnlyField(size, kWidth));
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), size));
    sizeRow->addWidget(MakeReadOnlyField(size, kHeight));
    column->addWidget(size);

    auto* actions = new QGroupBox(QStringLiteral("Akce"), content);
    auto* actionGrid = new QGridLayout(actions);
    actionGrid->addWidget(MakeButton(actions, kPrimary, QStringLiteral("P")), 0, 0);
    actionGrid->addWidget(MakeButton(actions, kSecondary, QStringLiteral("S")), 0, 1);
    actionGrid->addWidget(MakeButton(actions, kPattern, QStringLiteral("V")), 0, 2);
    actionGrid->addWidget(MakeButton(actions, kDecor, QStringLiteral("D")), 0, 3);
    auto* rotation = new QGroupBox(QStringLiteral("Natočení [°]"), actions);
    auto* rotationRow = new QHBoxLayout(rotation);
    m_rotationGroup = new QButtonGroup(rotation);
    const int rotationIds[] = {kRotation0, kRotation90, kRotation180, kRotation270};
    for (int i = 0; i < 4; ++i) {
        auto* radio = Named(new QRadioButton(QString::number(int(kRotations[i])), rotation), rotationIds[i]);
        // The id i is what OnRotation receives and uses as index into kRotations.
        m_rotationGroup->addButton(radio, i);
        rotationRow->addWidget(radio);
    }
    actionGrid->addWidget(rotation, 1, 0, 1, 4);
    column->addWidget(actions);
    auto* toggles = new QHBoxLayout;
    toggles->addWidget(MakeButton(content, kCollapse, QStringLiteral("^")));
    toggles->addStretch();
    toggles->addWidget(MakeButton(content, kDock, QStringLiteral("<>")));
    column->addLayout(toggles);

    auto* properties = new QGroupBox(QStringLiteral("Vlastnosti"), content);
    auto* grid = new QGridLayout(properties);
    const std::pair<int, const char*> texts[] = {{kBrand, "značka"},        {kFamily, "program"},
                                                 {kSerie, "série"},          {kMaterial, "materiál"},
                                                 {kStructure, "struktura"},  {kGloss, "mat/lesk"},
                                                 {kType, "typ"}};
    int line = 0;
    for (const auto& [id, label] : texts) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), properties), line, 0);
        grid->addWidget(MakeReadOnlyField(properties, id), line++, 1);
    }
    column->addWidget(properties);
    column->addStretch();

    // The cast expects each id passed here to belong to a button. A slot may take the checked
    // state, as the filter switch does, or leave it out.
    const auto clicked = [this](int id, auto&& slot) {
        connect(static_cast<QAbstractButton*>(ControlWidget(id)), &QAbstractButton::clicked, this, slot);
    };
    clicked(kPrevious, [this] { MoveTo(m_index - 1); });
    clicked(kNext, [this] { MoveTo(m_index + 1); });
    clicked(kFind, [this] { OnFind(); });
    clicked(kFilterSettings, [this] { OnFilterSettings(); });
    clicked(kFilterOn, [this](bool on) { OnFilterSwitched(on); });
    clicked(kPrimary, [this] { OnSetPrimaryTile(); });
    clicked(kSecondary, [this] { OnSetSecondaryTile(); });
    clicked(kPattern, [this] { OnLayPattern(); });
    clicked(kDecor, [this] { OnDecorOrReplace(); });
    clicked(kDock, [this] { OnToggleDock(); });
    clicked(kCollapse, [this] { OnToggleCollapse(); });
    clicked(kCatalogueButton, [this] { OnToggleCatalogueList(); });
    connect(m_sortGroup, &QButtonGroup::idClicked, this, &CDialogTilePanel::OnSortKey);
    connect(m_rotationGroup, &QButtonGroup::idClicked, this, &CDialogTilePanel::OnRotation);
    // activated comes only from the user's choice, while editTextChanged and the slider's and
    // list's signals also come from changes made in code. This is why the filling methods block
    // signals.
    connect(m_combo, &QComboBox::activated, this, [this](int index) { MoveTo(index); });
    connect(m_combo, &QComboBox::editTextChanged, this, &CDialogTilePanel::OnFindTextEdited);
    // The list reports row -1 when no row is current; that is not a step.
    connect(m_catalogue, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            MoveTo(row);
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { MoveTo(position); });
    connect(m_picture, &CTilePictureCanvas::TileDoubleClicked, this, &CDialogTilePanel::OnPictureDoubleClicked);
}

// The text follows the sort key, so the tile box has to be refilled whenever the key changes, as
// OnSortKey does.
QString CDialogTilePanel::KeyText(const CAreaTile& tile) const
{
    return Document().Catalogue().Tiles().sortKey == CTileList::kBySupplyNumber ? tile.supplyNumber : tile.title;
}

// The list's current tile may be one that is not visible; the panel then behaves as if there were
// no tile.
const CAreaTile* CDialogTilePanel::VisibleCurrent() const
{
    const CAreaTile* tile = Document().Catalogue().Tiles().Current();
    return tile && tile->visible ? tile : nullptr;
}

// Puts all index controls on m_index. The blockers keep setValue and setCurrentRow from coming
// back through MoveTo, and the changed edit text from reaching OnFindTextEdited.
void CDialogTilePanel::PutCounters()
{
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker comboBlocker(m_combo);
    const QSignalBlocker listBlocker(m_catalogue);
    const bool any = m_itemCount > 0 && VisibleCurrent();
    m_combo->setCurrentIndex(any ? m_index : -1);
    // The icon list is only filled while it is shown, so its row is left alone otherwise.
    if (m_listShown)
        m_catalogue->setCurrentRow(any ? m_index : -1);
    m_slider->setValue(any ? m_index : 0);
    // Indices start at 0 but the user counts from 1: m_index 4 among 20 visible tiles reads 5 /
    // 20. Without a tile both fields show 0.
    platform::PutWhole(*Content(), kPosition, any ? m_index + 1 : 0);
    platform::PutWhole(*Content(), kTotal, any ? Document().Catalogue().Tiles().VisibleCount() : 0);
}

// Rebuilds the tile box, and the icon list if it is open, then sets m_index, m_itemCount and the
// slider range from the result. Picture and texts are not touched, so callers that may change the
// current tile call ShowActiveTile afterwards.
void CDialogTilePanel::FillTileCombo(bool keepIndex)
{
    const CTileList& tiles = Document().Catalogue().Tiles();
    const QSignalBlocker comboBlocker(m_combo);
    const QSignalBlocker listBlocker(m_catalogue);
    const QSignalBlocker sliderBlocker(m_slider);
    m_combo->clear();
    m_catalogue->clear();
    // No open database, an empty list and a list with nothing visible all end the same way: index
    // and count go to 0 and the tile controls are switched off.
    if (Document().Databases().openCount == 0 || tiles.Count() == 0 || tiles.VisibleCount() == 0) {
        m_itemCount = 0;
        m_index = 0;
        m_slider->setRange(0, 0);
        EnableTileControls(false);
        PutCounters();
        return;
    }
    IStatusPane& statusPane = *m_document.Frame().statusPane;
    if (m_listShown)
        statusPane.BeginProgress(kStrBuildingCatalogueList, tiles.VisibleCount());
    // running counts visible tiles only. With tiles A, B (hidden) and C, where C is current, A
    // gets 0 and C gets 1, so currentIndex becomes 1.
    int running = 0, currentIndex = -1;
    for (const CAreaTile* tile = tiles.Head(); tile; tile = tile->next) {
        if (!tile->visible)
            continue;
        m_combo->addItem(KeyText(*tile));
        if (m_listShown) {
            const std::vector<QImage>& icons = tiles.Icons();
            // Icons are matched by visible position, not by tile. Where an icon is missing an
            // empty item is still added, which keeps the list rows in step with the tile box.
            const QImage icon = size_t(running) < icons.size() ? icons[size_t(running)] : QImage();
            m_catalogue->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(icon)), QString()));
            statusPane.StepProgress();
        }
        if (tile == tiles.Current())
            currentIndex = running;
        ++running;
    }
    if (m_listShown)
        statusPane.EndProgress();
    EnableTileControls(true);
    // currentIndex is still -1 when the current tile is hidden or there is none. Even a caller
    // that asked to keep the index then gets the first visible tile.
    if (!keepIndex || currentIndex < 0) {
        m_document.Catalogue().MakeFirstVisibleTileCurrent();
        currentIndex = 0;
    }
    m_index = currentIndex;
    m_itemCount = m_combo->count();
    m_slider->setTickInterval(TickFrequency(m_itemCount));
    // A tick frequency of 0 stands for no ticks at all.
    m_slider->setTickPosition(TickFrequency(m_itemCount) == 0 ? QSlider::NoTicks : QSlider::TicksBelow);
    // At least one tile is visible here, so the upper end is never below 0: 20 tiles give the
    // range 0 to 19.
    m_slider->setRange(0, m_itemCount - 1);
    PutCounters();
}

// Besides switching the controls, this reads the filter switch and sort key again from the
// document, so both are shown correctly even while the panel is disabled.
void CDialogTilePanel::EnableTileControls(bool enable)
{
    for (int id : {int(kTileCombo), int(kByTitle), int(kBySupplyNumber), int(kSlider), int(kRotation0),
                   int(kRotation90), int(kRotation180), int(kRotation270)})
        platform::EnableControl(*Content(), id, enable);
    platform::PutCheck(*Content(), kFilterOn, Document().Catalogue().Bar().filterOn);
    // Find is off whatever enable says; only OnFindTextEdited switches it on, once the typed text
    // differs from the current tile's.
    platform::EnableControl(*Content(), kFind, false);
    {
        const QSignalBlocker blocker(m_sortGroup);
        m_sortGroup->button(Document().Catalogue().Tiles().sortKey == CTileList::kBySupplyNumber ? 1 : 0)
            ->setChecked(true);
    }
    UpdateControlStates(enable);
    EnableTileActions(enable);
}

void CDialogTilePanel::ClearTileDisplay()
{
    EnableTileControls(false);
    m_slider->setRange(0, 0);
    m_picture->SetTile(nullptr);
    m_picture->update();
    for (int id : {int(kWidth), int(kHeight)})
        platform::PutWhole(*Content(), id, 0);
    for (int id : {int(kBrand), int(kFamily), int(kSerie), int(kMaterial), int(kStructure), int(kGloss), int(kType)})
        platform::PutText(*Content(), id, QString());
    platform::PutWhole(*Content(), kPosition, 0);
    platform::PutWhole(*Content(), kTotal, 0);
}

// Every call also returns the action rotation to 0 degrees, so a chosen rotation lasts only until
// a tile is shown again, even if it is the same one.
void CDialogTilePanel::ShowActiveTile()
{
    const CAreaTile* tile = VisibleCurrent();
    if (!tile) {
        ClearTileDisplay();
    } else {
        PutCounters();
        platform::PutReal(*Content(), kWidth, tile->width);
        platform::PutReal(*Content(), kHeight, tile->height);
        const std::pair<int, QString> texts[] = {{kBrand, tile->brand},         {kFamily, tile->family},
                                                 {kSerie, tile->serie},         {kMaterial, tile->material},
                                                 {kStructure, tile->structure}, {kGloss, tile->gloss},
                                                 {kType, tile->type}};
        for (const auto& [id, text] : texts)
            platform::PutText(*Content(), id, text);
        // The preview is prepared before the canvas receives the tile and repaints.
        m_document.Catalogue().PrepareCurrentTilePreview();
        m_picture->SetTile(tile);
        m_picture->update();
    }
    ResetActionRotation();
    // The tips repeat the tile's own texts, so they have to change with the tile.
    UpdateTooltips();
}

// Checking the button in code does not emit idClicked, so OnRotation does not run and m_actions
// must be given the 0 itself. Radio and stored rotation have to change together.
void CDialogTilePanel::ResetActionRotation()
{
    const bool any = Document().Catalogue().Tiles().Current() != nullptr;
    const QSignalBlocker blocker(m_rotationGroup);
    m_rotationGroup->button(0)->setChecked(true);
    m_actions.SetActionRotation(0.0f);
    for (QAbstractButton* radio : m_rotationGroup->buttons())
        radio->setEnabled(any);
}

// The common path of buttons, slider, tile box, icon list and search. An index out of range is
// ignored, so "previous" on the first tile and "next" on the last do nothing. An index equal to
// m_index returns at once.
void CDialogTilePanel::MoveTo(int index)
{
    if (!Document().Catalogue().Tiles().Current() || index < 0 || index > m_itemCount - 1 || index == m_index)
        return;
    // The catalogue is stepped by a difference: going from index 3 to 7 steps by +4, and from 7 to
    // 3 by -4. m_index must still hold the old position here, and the new one before
    // ShowActiveTile writes the counters.
    m_document.Catalogue().StepCatalogueTiles(index - m_index);
    m_index = index;
    platform::PutCheck(*Content(), kFilterOn, Document().Catalogue().Bar().filterOn);
    ShowActiveTile();
}

void CDialogTilePanel::OnFindTextEdited(const QString& text)
{
    const CAreaTile* tile = VisibleCurrent();
    // Case is ignored, so retyping the current tile's text in other letters leaves Find off.
    platform::EnableControl(*Content(), kFind, tile && text.compare(KeyText(*tile), Qt::CaseInsensitive) != 0);
}

void CDialogTilePanel::OnFind()
{
    // The result is used as a visible index, hence the check against VisibleCount. A miss leaves
    // both the tile and the typed text as they are.
    const std::optional<int32_t> found = Document().Catalogue().Tiles().FindByText(m_combo->currentText());
    if (!found || *found >= Document().Catalogue().Tiles().VisibleCount())
        return;
    MoveTo(*found);
    // MoveTo returns early when the tile found is already current; this call puts the controls
    // back on m_index in that case too.
    PutCounters();
}

// Sorting changes what every index means, so everything is refilled and the first tile in the new
// order becomes current.
void CDialogTilePanel::OnSortKey(int key)
{
    m_document.Catalogue().SortCatalogueTiles(key);
    FillTileCombo(false);
    ShowActiveTile();
}

// Only passes the switch on to the catalogue; the tile box is not refilled in this method.
void CDialogTilePanel::OnFilterSwitched(bool on)
{
    m_document.Catalogue().SwitchTileFilter(on);
}

void CDialogTilePanel::OnFilterSettings()
{
    CDialogDatabaseFilter dialog(m_ui, m_document, this);
    // The switch is read after the dialog has closed. While it is off, OK does not apply the
    // filter here.
    if (dialog.Run() == platform::kDialogOk && Document().Catalogue().Bar().filterOn)
        m_document.Catalogue().ApplyTileFilter();
}

// The rotation has to be stored first, because ActionState compares the tile with the selected
// pattern tile under that rotation, and the decor button may depend on the match.
void CDialogTilePanel::OnRotation(int index)
{
    m_actions.SetActionRotation(kRotations[std::clamp(index, 0, 3)]);
    EnableActionButton(true);
}

// Gathers what the button rules need from the document, the view hook and m_actions, without
// changing anything. An unset isPatternMode hook counts as not being in pattern mode.
TileActionState CDialogTilePanel::ActionState(bool enable) const
{
    TileActionState state;
    state.enable = enable;
    state.patternMode = m_hooks.isPatternMode && m_hooks.isPatternMode();
    const CTileArea* active = m_document.Project().tileAreas.activeArea;
    state.activeArea = active != nullptr;
    state.activeAreaHasPrimary = active && active->primaryTile;
    state.activeAreaLaid = active && active->isTiled;
    const CAreaTile* current = Document().Catalogue().Tiles().Current();
    state.currentTile = current != nullptr;
    const CPattern* pattern = Document().Project().patterns.Active();
    state.activePattern = pattern != nullptr;
    state.areaSelected = !Document().Project().tileAreas.selection.empty();
    // A match is only worked out for exactly one selected pattern tile; with none or several the
    // field keeps its initial value.
    if (pattern && current && pattern->areas.Selection().size() == 1) {
        constexpr int32_t both = CAreaTile::kSameShape | CAreaTile::kSameSize;
        // Both flags must be present. A result with kSameShape alone leaves kSameShape after the
        // mask, which differs from both, so there is no match.
        state.selectedPatternTileMatches =
            (pattern->areas.Selection().front()->Tile().MatchesTile(*current, m_actions.ActionRotation()) & both)
            == both;
    }
    return state;
}

// All four buttons are judged from one snapshot. The panel does not watch the document for this,
// so it has to be called after a change of selection, area or mode.
void CDialogTilePanel::UpdateControlStates(bool enable)
{
    const TileActionState state = ActionState(enable);
    platform::EnableControl(*Content(), kPrimary, PrimaryButtonEnabled(state));
    platform::EnableControl(*Content(), kSecondary, SecondaryButtonEnabled(state));
    platform::EnableControl(*Content(), kDecor, DecorButtonEnabled(state));
    platform::EnableControl(*Content(), kPattern, PatternButtonEnabled(state));
}

// Recomputes the buttons only; tile, rotation and counters stay as they are.
void CDialogTilePanel::FollowSelection() { UpdateControlStates(m_itemCount > 0 && VisibleCurrent()); }

void CDialogTilePanel::EnableTileActions(bool enable)
{
    // False switches the button off whatever the rule says; true still leaves the decision to the
    // rule. EnableActionButton differs in passing enable into the rule itself.
    platform::EnableControl(*Content(), kPattern, enable && PatternButtonEnabled(ActionState(true)));
}

void CDialogTilePanel::EnableActionButton(bool enable)
{
    platform::EnableControl(*Content(), kDecor, DecorButtonEnabled(ActionState(enable)));
}

// The argument chooses only the picture. UpdateTooltips asks the hook for the mode, so the hook
// should already report the new mode when this is called.
void CDialogTilePanel::SetActionButtonIcon(bool patternMode)
{
    SetButtonIcon(kDecor, patternMode ? 277 : 250, qRgb(255, 255, 0));
    UpdateTooltips();
}

// Pixels of the transparent colour are masked out of the picture. If the bitmap is missing, the
// button keeps what it shows, be it its letter or an earlier picture.
void CDialogTilePanel::SetButtonIcon(int controlId, int bitmapId, QRgb transparent)
{
    auto* button = static_cast<QAbstractButton*>(ControlWidget(controlId));
    const QImage bitmap = m_document.ResourceBitmap(bitmapId);
    if (!button || bitmap.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(bitmap);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(transparent)));
    button->setIcon(QIcon(pixmap));
    // The letter is only the substitute for a picture and is removed once there is one.
    button->setText(QString());
}

void CDialogTilePanel::EnablePanel(bool enable)
{
    platform::EnableControl(*Content(), kCatalogueButton, enable);
    // OnToggleCatalogueList flips the state, so without the check on m_listShown this would open a
    // closed list.
    if (!enable && m_listShown)
        OnToggleCatalogueList();
}

// Looks among the visible tiles only. A miss returns before anything has moved, so the present
// tile stays shown.
int CDialogTilePanel::SelectTile(const QString& title, const QString& supplyNumber, uint32_t width,
                                 uint32_t height, bool openList)
{
    const std::optional<int32_t> found =
        Document().Catalogue().Tiles().FindVisibleIndex(title, supplyNumber, width, height);
    if (!found)
        return -1;
    MoveTo(*found);
    // Needed for the case where the tile was already current and MoveTo did nothing.
    PutCounters();
    if (openList && Document().Catalogue().Tiles().VisibleCount() <= Document().Settings().thumbnails.tilesMax)
        OnToggleCatalogueList();
    return *found;
}

// Reads the current tile and filter switch again but does not refill the tile box, so m_index and
// m_itemCount must still fit the list. The action rotation goes back to 0 through ShowActiveTile.
void CDialogTilePanel::Refresh()
{
    update();
    platform::PutCheck(*Content(), kFilterOn, Document().Catalogue().Bar().filterOn);
    PutCounters();
    ShowActiveTile();
}

// Needs m_width, m_height and m_dockedLeft to be set beforehand. SetDockedLeft only stores the
// side, so the panel moves at the next call of this method. Without an owner nothing happens.
void CDialogTilePanel::LayoutControls()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    setGeometry(PanelPlacement(owner->rect(), QSize(m_width, m_height), m_dockedLeft));
    // Keeps the panel above its sibling widgets in the owner.
    raise();
}

void CDialogTilePanel::OnToggleDock()
{
    m_dockedLeft = !m_dockedLeft;
    SetButtonIcon(kDock, m_dockedLeft ? 276 : 275, qRgb(255, 0, 255));
    LayoutControls();
    UpdateTooltips();
}

void CDialogTilePanel::OnToggleCollapse()
{
    // m_height itself is the state; there is no separate flag. With a full height of 620 and a
    // collapsed one of 390, each call swaps the two. The width is kept, so an open icon list stays
    // open.
    m_height = m_height == m_fullHeight ? m_collapsedHeight : m_fullHeight;
    SetButtonIcon(kCollapse, m_height == m_fullHeight ? 153 : 152, qRgb(255, 255, 255));
    SetContentRect(QRect(0, 0, m_width, m_height));
    LayoutControls();
    UpdateTooltips();
}

// The flag is flipped first, because both the width and FillTileCombo depend on it.
void CDialogTilePanel::OnToggleCatalogueList()
{
    m_listShown = !m_listShown;
    m_width = m_listShown ? m_wideWidth : m_narrowWidth;
    m_catalogue->setVisible(m_listShown);
    // Must come before FillTileCombo, which takes the list's pictures from the catalogue's icons.
    m_document.Catalogue().RebuildCatalogueIcons();
    SetContentRect(QRect(0, 0, m_width, m_height));
    LayoutControls();
    // The refill keeps the current tile if it is visible. On closing nothing is refilled; the old
    // items stay in the hidden list until the next fill clears it.
    if (m_listShown)
        FillTileCombo(true);
}

void CDialogTilePanel::OnPictureDoubleClicked()
{
    const CAreaTile* tile = VisibleCurrent();
    if (!tile)
        return;
    CDialogTileProperties dialog(m_ui, m_document, this);
    dialog.SetTile(tile, false);
    dialog.Run();
}

void CDialogTilePanel::SetTip(int id, uint32_t stringId) { SetTip(id, platform::LoadStr(stringId)); }

void CDialogTilePanel::SetTip(int id, const QString& text)
{
    if (QWidget* control = ControlWidget(id))
        control->setToolTip(text);
}

// Depends on the view's mode, the docking side, the height, the sort key and the current tile, so
// each method that changes one of these for the display calls it afterwards, directly or through
// ShowActiveTile.
void CDialogTilePanel::UpdateTooltips()
{
    const bool patternMode = m_hooks.isPatternMode && m_hooks.isPatternMode();
    const std::pair<int, uint32_t> fixed[] = {
        {kCatalogueButton, 2001}, {kPrevious, 2008}, {kNext, 2009},         {kPosition, 2010}, {kTotal, 2011},
        {kFind, 2040},            {kByTitle, 2005},  {kBySupplyNumber, 2004}, {kFilterOn, 2026}, {kFilterSettings, 2000},
        {kWidth, 2002},           {kHeight, 2003},   {kPrimary, 2012},      {kSecondary, 2013}, {kRotation0, 2018},
        {kRotation90, 2019},      {kRotation180, 2020}, {kRotation270, 2021}};
    for (const auto& [id, stringId] : fixed)
        SetTip(id, stringId);
    SetTip(kPattern, patternMode ? 2015u : 2014u);
    SetTip(kDecor, patternMode ? 2017u : 2016u);
    SetTip(kDock, m_dockedLeft ? 2023u : 2022u);
    // If both heights happen to be equal, say 400 and 400, the panel counts as expanded, the same
    // as in OnToggleCollapse.
    SetTip(kCollapse, m_height == m_collapsedHeight && m_height != m_fullHeight ? 2024u : 2025u);
    const bool bySupply = Document().Catalogue().Tiles().sortKey == CTileList::kBySupplyNumber;
    const CAreaTile* tile = VisibleCurrent();
    // With a tile shown, the tips of the text fields give its values; without one they fall back
    // to general descriptions.
    if (tile) {
        SetTip(kTileCombo, KeyText(*tile));
        const std::pair<int, QString> texts[] = {{kBrand, tile->brand},         {kFamily, tile->family},
                                                 {kSerie, tile->serie},         {kMaterial, tile->material},
                                                 {kStructure, tile->structure}, {kGloss, tile->gloss},
                                                 {kType, tile->type}};
        for (const auto& [id, text] : texts)
            SetTip(id, text);
    } else {
        SetTip(kTileCombo, bySupply ? 2006u : 2007u);
        const std::pair<int, uint32_t> texts[] = {{kBrand, 2027},     {kFamily, 2028}, {kSerie, 2029}, {kMaterial, 2030},
                                                  {kStructure, 2031}, {kGloss, 2032},  {kType, 2033}};
        for (const auto& [id, stringId] : texts)
            SetTip(id, stringId);
    }
}

void CDialogTilePanel::OnSetPrimaryTile()
{
    if (m_actions.SetPrimaryTile()) {
        // After success these two buttons are switched on directly, without asking the rules; the
        // next UpdateControlStates judges them afresh.
        platform::EnableControl(*Content(), kSecondary, true);
        platform::EnableControl(*Content(), kDecor, true);
    }
}

// These three only pass the command on; the button states are not recomputed here.
void CDialogTilePanel::OnSetSecondaryTile() { m_actions.SetSecondaryTile(); }
void CDialogTilePanel::OnLayPattern() { m_actions.LayPattern(); }
void CDialogTilePanel::OnDecorOrReplace() { m_actions.DecorOrReplace(); }
