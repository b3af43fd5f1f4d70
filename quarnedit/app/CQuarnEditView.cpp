/*
 * Builds the tile list and the tile form, takes the commands and runs the dialogs behind them. The
 * data lies in the shared CEditorState, reached through the context. The dialogs for brands,
 * families, series and surface tables follow one path: the IDs chosen in the form are noted, the
 * dialog runs and may change the lists, then the combos are refilled and the IDs chosen again.
 * Controls are found by number through Control, so BuildForm has to run before other code touches
 * the form. The frame's tool bars must exist before the view, and the state must outlive it.
 */
#include "CQuarnEditView.h"

#include "CCanvas.h"
#include "CDialogFamily.h"
#include "CDialogFilter.h"
#include "CDialogSerie.h"
#include "CDialogSurface.h"
#include "CDialogType.h"
#include "CDialogFind.h"
#include "CDialogGlobalSettings.h"
#include "CDialogLanguage.h"
#include "CDialogLighting.h"
#include "CDialogOptions.h"
#include "CDialogManufacturer.h"
#include "CEditorDialog.h"
#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "CFilterToolbar.h"
#include "CMainFrame.h"
#include "CMainToolBar.h"
#include "CQuarnEditDoc.h"
#include "EditorCommandIds.h"
#include "EditorMessageIds.h"
#include "TileFormLimits.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>
#include <utility>

namespace {

// Headings and widths go together by position: the first column has string 905 and 110 pixels. The
// last column has width 0 because OnInitialUpdate hides it.
constexpr uint32_t kListHeadings[CQuarnEditView::kListColumns] = {905, 902, 903, 904, 906};
constexpr int kListWidths[CQuarnEditView::kListColumns] = {110, 80, 80, 80, 0};

// The form's controls and the tool tip (string id) of each.
constexpr std::pair<int, uint32_t> kToolTips[] = {
    {1003, 2000}, {1241, 2001}, {1005, 2002}, {1007, 2003}, {1009, 2004}, {1012, 2005}, {1014, 2006},
    {1016, 2007}, {1018, 2008}, {1020, 2009}, {1022, 2010}, {1024, 2011}, {1026, 2012}, {1028, 2013},
    {1036, 2014}, {1039, 2015}, {1043, 2016}, {1237, 2017}, {1045, 2018}, {1047, 2019}, {1046, 2020},
    {1048, 2021}, {1057, 2022}, {1058, 2023}, {1050, 2024}, {1053, 2025}, {1059, 2026}, {1060, 2027},
    {1062, 2028}, {1063, 2029}, {1064, 2030}, {1065, 2031}, {1068, 2032}, {1070, 2033}, {1071, 2034}};

// The fields that show the language chosen in the item-language combo.
constexpr int kLanguageFields[] = {1003, 1005, 1012, 1014, 1241};

// Named gives the control the name by which Control finds it again. The length limit holds for
// typed text and for text set by the program: Qt cuts off what is longer.
QLineEdit* TextField(QWidget* parent, int controlId, qsizetype maxLength = kCatalogTextLength)
{
    auto* edit = Named(new QLineEdit(parent), controlId);
    edit->setMaxLength(static_cast<int>(maxLength));
    return edit;
}

// The value is set last because the spin box clamps it to the range and rounds it to the decimals
// in force at that moment. Negative numbers cannot be entered, as the range starts at 0.
QDoubleSpinBox* NumberField(QWidget* parent, int controlId, double maximum, double value = 0.0)
{
    auto* field = Named(new QDoubleSpinBox(parent), controlId);
    field->setRange(0.0, maximum);
    field->setDecimals(kTileFormDecimals);
    field->setValue(value);
    return field;
}

} // namespace

// The context is copied, but the state and services it points to are not. ConnectForm comes second
// because it needs the controls that BuildForm creates.
CQuarnEditView::CQuarnEditView(const EditorContext& context, CQuarnEditDoc& document, CMainFrame& frame)
    : m_context(context), m_document(document), m_frame(frame)
{
    setObjectName(QStringLiteral("CQuarnEditView"));
    BuildForm();
    ConnectForm();
}

// Saves the database list while the state is still there, then closes the database before letting
// go of it, and last empties the lists that were read from it. A view destroyed with no database
// open skips only the closing.
CQuarnEditView::~CQuarnEditView()
{
    CEditorState& state = *m_context.state;
    state.ini.WriteDatabaseList();
    if (state.database)
        state.database->Close();
    state.database.reset();
    state.ClearCatalogLists();
    state.tileEntries.RemoveAll();
}

// Gives null for a number that has no control. Many callers use the result without a test or cast
// it straight to a widget class, so a control's number and class in BuildForm must not change
// without them.
QWidget* CQuarnEditView::Control(int controlId) const
{
    return findChild<QWidget*>(ControlName(controlId));
}

// Lays out the list on the left and the form as a three-column grid on the right: label, field,
// optional extra. The controls are children of the view, so Qt deletes them. The last part
// connects the combos of the frame's tool bars to the view's handlers.
void CQuarnEditView::BuildForm()
{
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_tileList = Named(new QTreeWidget(this), editcmd::kTileList);
    m_tileList->setRootIsDecorated(false);
    m_tileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With sorting off, rows stay in the order they were filled in, which matters because
    // OnSelectRow addresses them by number.
    m_tileList->setSortingEnabled(false);
    m_tileList->setMinimumWidth(380);
    connect(m_tileList, &QTreeWidget::itemSelectionChanged, this, &CQuarnEditView::OnTileSelectionChanged);
    left->addWidget(m_tileList, 1);
    m_counter = Named(new QLabel(QStringLiteral("0 "), this), editcmd::kRowCounter);
    m_counter->setAlignment(Qt::AlignRight);
    left->addWidget(m_counter);
    layout->addLayout(left, 1);

    auto* form = new QGridLayout;
    int row = 0;
    // The helper and the layouts placed by hand below share the one row counter, so each new line
    // of the form has to advance it, or two lines would land in the same cells.
    const auto addRow = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(label, this), row, 0);
        form->addWidget(field, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Označení:"), TextField(this, 1003), Named(new QComboBox(this), editcmd::kItemLanguageCombo));
    addRow(QStringLiteral("Popis:"), TextField(this, 1005));
    addRow(QStringLiteral("Objednací číslo:"), TextField(this, 1007));
    auto* delivery = Named(new QSpinBox(this), 1009);
    delivery->setRange(0, kTileFormLongestDelivery);
    addRow(QStringLiteral("Dodací lhůta:"), delivery);
    addRow(QStringLiteral("Cena:"), NumberField(this, 1012, kTileFormHighestPrice), TextField(this, 1014, kTileFormCurrencyLength));
    const std::pair<int, const char*> combos[] = {{1016, "Značka:"}, {1018, "Program:"},   {1020, "Série:"},
                                                  {1022, "Typ:"},    {1024, "Materiál:"},  {1026, "Struktura:"},
                                                  {1028, "Mat / lesk:"}};
    // The labels are plain char strings with Czech letters, so they are decoded as UTF-8
    // explicitly.
    for (const auto& [id, label] : combos)
        addRow(QString::fromUtf8(label), Named(new QComboBox(this), id));
    // Width and height start at 5 mm; the other number fields start at 0.
    addRow(QStringLiteral("Šířka [mm]:"), NumberField(this, 1036, kTileFormLargestMm, 5.0));
    addRow(QStringLiteral("Výška [mm]:"), NumberField(this, 1039, kTileFormLargestMm, 5.0));
    addRow(QStringLiteral("Tvar:"), Named(new QComboBox(this), editcmd::kShapeCombo));

    auto* corners = new QHBoxLayout;
    const std::pair<int, const char*> boxes[] = {{1045, "LH"}, {1046, "LD"}, {1047, "PH"},
                                                 {1048, "PD"}, {1057, "L"},  {1058, "P"}};
    for (const auto& [id, label] : boxes)
        corners->addWidget(Named(new QCheckBox(QString::fromUtf8(label), this), id));
    // Starts in column 1 and spans two columns, so the boxes stand under the fields and leave the
    // label column empty.
    form->addLayout(corners, row++, 1, 1, 2);
    addRow(QStringLiteral("Úkos [mm]:"), NumberField(this, 1050, kTileFormLargestMm));
    addRow(QStringLiteral("X,Y [mm]:"), NumberField(this, 1053, kTileFormLargestMm));
    auto* folderPart = TextField(this, 1062);
    folderPart->setReadOnly(true);
    addRow(QStringLiteral("Složka textury:"), folderPart);
    addRow(QStringLiteral("Soubor textury:"), TextField(this, editcmd::kTextureFileEdit),
           Named(new QPushButton(QStringLiteral("..."), this), editcmd::kBrowseButton));
    auto* origin = new QHBoxLayout;
    auto* fromTitle = Named(new QRadioButton(QStringLiteral("jako označení"), this), 1059);
    // Radio buttons with the same parent exclude each other, so 1059 and 1060 form a pair without
    // a button group. A further radio button placed on the view would join them. With 1059 checked
    // at the start, EnableFormButtons keeps the texture file field and its browse button disabled.
    fromTitle->setChecked(true);
    origin->addWidget(fromTitle);
    origin->addWidget(Named(new QRadioButton(QStringLiteral("vlastní"), this), 1060));
    form->addLayout(origin, row++, 1, 1, 2);

    auto* canvases = new QHBoxLayout;
    m_texturePreview = Named(new CCanvas(this), 1031);
    m_layingPreview = Named(new CCanvas(this), 1032);
    for (CCanvas* canvas : {m_texturePreview, m_layingPreview}) {
        canvas->setMinimumSize(160, 160);
        canvases->addWidget(canvas);
    }
    form->addLayout(canvases, row++, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> actions[] = {{1065, "Vyčistit"}, {1068, "Odstranit"}, {1070, "Přidat"},
                                                   {1071, "Přepsat"},  {1237, "Náhled"}};
    for (const auto& [id, label] : actions)
        buttons->addWidget(Named(new QPushButton(QString::fromUtf8(label), this), id));
    form->addLayout(buttons, row++, 0, 1, 3);
    // After the last row++ the counter stands on an unused row. Giving that row the stretch lets
    // it take the spare height, so the rows above stay together at the top.
    form->setRowStretch(row, 1);
    layout->addLayout(form);

    // Runs after the fields are built, since Control's result is used without a test: a number
    // added to kLanguageFields needs its control above.
    for (const int id : kLanguageFields) {
        QWidget* field = Control(id);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, QColor(kFieldColour));
        field->setPalette(palette);
    }

    auto* viewingLanguage = m_frame.MainToolBar()->viewingLanguageCombo();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
    // program can therefore refill these combos and choose entries without starting the handlers.
    connect(viewingLanguage, &QComboBox::activated, this, &CQuarnEditView::OnViewingLanguage);
    CFilterToolbar* filter = m_frame.FilterToolBar();
    connect(filter->Combo(CFilterToolbar::Brand), &QComboBox::activated, this, &CQuarnEditView::OnBrandChoice);
    connect(filter->Combo(CFilterToolbar::Family), &QComboBox::activated, this, &CQuarnEditView::OnFamilyChoice);
    connect(filter->Combo(CFilterToolbar::Serie), &QComboBox::activated, this, &CQuarnEditView::OnSerieChoice);
}

// Needs the bundle's string table. A number in the table without a control is skipped; control
// 1003, for example, gets string 2000.
void CQuarnEditView::AddToolTips()
{
    for (const auto& [id, text] : kToolTips) {
        if (QWidget* control = Control(id))
            control->setToolTip(platform::LoadStr(text));
    }
}

// Adding, overwriting, deleting and clearing need an open database. The texture file field and its
// browse button depend only on radio button 1060, the choice of an own name, whether a database is
// open or not.
void CQuarnEditView::EnableFormButtons()
{
    const bool open = m_context.state->databaseOpen;
    for (const int id : {editcmd::kClearButton, editcmd::kDeleteButton, editcmd::kAddButton,
                         editcmd::kOverwriteButton})
        Control(id)->setEnabled(open);
    const bool ownName = static_cast<QRadioButton*>(Control(1060))->isChecked();
    Control(editcmd::kBrowseButton)->setEnabled(ownName);
    Control(editcmd::kTextureFileEdit)->setEnabled(ownName);
}

// Brings the view to its state without a database, then reads the settings. It runs once, after
// SetView, because it works with the frame's actions and tool bars and creates the find dialog.
void CQuarnEditView::OnInitialUpdate()
{
    CEditorState& state = *m_context.state;
    AddToolTips();
    EnableFormButtons();
    QStringList headings;
    for (const uint32_t id : kListHeadings)
        headings << platform::LoadStr(id);
    // Setting the labels also creates the five columns, so the widths and the hiding have to
    // follow.
    m_tileList->setHeaderLabels(headings);
    for (int column = 0; column < kListColumns; ++column)
        m_tileList->setColumnWidth(column, kListWidths[column]);
    m_tileList->setColumnHidden(kListColumns - 1, true);
    state.databaseTitle = platform::LoadStr(editmsg::kNoDatabase);
    // Goes through the document, whose titleChanged signal tells its listeners.
    SetDocumentTitle(state.databaseTitle);
    ResetFilterBar(false);
    m_frame.FilterToolBar()->Combo(CFilterToolbar::Brand)->clear();
    m_counter->setText(QStringLiteral("0 "));
    ClearForm();
    // One find dialog is made here and kept for the life of the view, which owns it as its parent.
    // It refers to the state's own entry list and reports a found row back through the callback.
    m_findDialog = new CDialogFind(*m_context.ui, state.tileEntries, [this](int row) { OnSelectRow(row); }, this);
    // An action shows a check mark only when it is checkable, so this precedes the setChecked
    // below and those in the toggle commands.
    for (const int id : {editcmd::kFilterOnOff, editcmd::kFilterBar}) {
        if (QAction* action = m_frame.Action(id))
            action->setCheckable(true);
    }
    // Matches the initial true of m_filterBarShown; the two have to start alike, as
    // OnToggleFilterBar flips the flag and copies it to the action.
    if (QAction* bar = m_frame.Action(editcmd::kFilterBar))
        bar->setChecked(true);
    state.ini.ReadImportXmlUpdate();
    // The main ini has to be located before ReadMainSettings at the end. OnSettings keeps the same
    // order.
    state.ini.FindMainIniPath(state.DataFolder());
    state.ini.ReadDatabaseList();
    state.ReadMainSettings();
}

void CQuarnEditView::SetDocumentTitle(const QString& title)
{
    m_document.SetTitle(title);
}

// ---- Commands ----

bool CQuarnEditView::OnCommand(int commandId)
{
    // A false result means the command is not the view's. Nothing here asks whether a command is
    // enabled: OnLanguages, for one, dereferences the database and counts on OnUpdateCommand
    // having kept the command off without one. A new command therefore needs a case in both
    // switches.
    switch (commandId) {
    case editcmd::kFileOpen: OnDatabaseOpen(); return true;
    case editcmd::kFileNew: OnDatabaseNew(); return true;
    case editcmd::kFileClose: OnDatabaseClose(); return true;
    case editcmd::kDatabaseCopy: OnDatabaseCopy(); return true;
    case editcmd::kPasswordChange: OnPasswordChange(); return true;
    case editcmd::kReloadTiles: ReloadTiles(); return true;
    case editcmd::kSettings: OnSettings(); return true;
    case editcmd::kFilterOnOff: OnToggleFilter(); return true;
    case editcmd::kFilterSettings: OnFilterSettings(); return true;
    case editcmd::kFilterBar: OnToggleFilterBar(); return true;
    case editcmd::kFindTile: OnFindTile(); return true;
    case editcmd::kBrands: OnBrands(); return true;
    case editcmd::kFamilies: OnFamilies(); return true;
    case editcmd::kSeries: OnSeries(); return true;
    case editcmd::kTypes:
    case editcmd::kMaterials:
    case editcmd::kStructures:
    case editcmd::kGlosses: OnSurfaceTable(commandId); return true;
    case editcmd::kLanguages: OnLanguages(); return true;
    case editcmd::kOptions: OnOptions(); return true;
    case editcmd::kReadingLanguage: OnReadingLanguage(); return true;
    case editcmd::kExportXml: OnExportXml(); return true;
    case editcmd::kImportXml: OnImportXml(); return true;
    case editcmd::kImportOlder: OnImportFliesen(); return true;
    case editcmd::kLighting: {
        CDialogLighting dialog(m_context, this);
        m_context.ui->runModal(dialog);
        return true;
    }
    default: return false;
    }
}

bool CQuarnEditView::OnUpdateCommand(int commandId, bool& enabled) const
{
    // Opening, creating and the password change need the database closed, while most other
    // commands need it open. For a command the view does not know, `enabled` stays as the caller
    // set it.
    const bool open = m_context.state->databaseOpen;
    switch (commandId) {
    case editcmd::kFileOpen:
    case editcmd::kFileNew:
    case editcmd::kPasswordChange: enabled = !open; return true;
    case editcmd::kFileClose:
    case editcmd::kBrands:
    case editcmd::kFamilies:
    case editcmd::kSeries:
    case editcmd::kTypes:
    case editcmd::kMaterials:
    case editcmd::kStructures:
    case editcmd::kGlosses:
    case editcmd::kLighting:
    case editcmd::kLanguages:
    case editcmd::kOptions:
    case editcmd::kReadingLanguage:
    case editcmd::kDatabaseCopy:
    case editcmd::kReloadTiles: enabled = open; return true;
    case editcmd::kSettings:
    case editcmd::kFilterSettings:
    case editcmd::kFilterBar: enabled = true; return true;
    case editcmd::kFilterOnOff: enabled = open; return true;
    case editcmd::kExportXml:
    case editcmd::kImportXml: enabled = open && m_context.xmlSupported; return true;
    case editcmd::kImportOlder: enabled = open && m_context.vornik; return true;
    // A filter that hides every tile disables the search too: an open database with 0 visible
    // entries gives false.
    case editcmd::kFindTile: enabled = open && m_context.state->tileEntries.VisibleCount() > 0; return true;
    default: return false;
    }
}

void CQuarnEditView::OnSettings()
{
    CEditorState& state = *m_context.state;
    CDialogGlobalSettings dialog(*m_context.ui, state.ini.mainIniPath, this);
    // Anything but OK leaves both the path and the settings as they were.
    if (m_context.ui->runModal(dialog) != platform::kDialogOk)
        return;
    // The new path has to be in place first, because the settings are then read again from the
    // main ini.
    state.ini.SetMainIniPath(dialog.MainIniPath());
    state.ReadMainSettings();
}

// ---- Filter and find ----

void CQuarnEditView::OnToggleFilter()
{
    CTileEntryList& entries = m_context.state->tileEntries;
    // The flag in the entry list is the one truth about the filter; the action's check mark copies
    // it. ApplyFilter must work with the new flag before FillTileList shows the result.
    entries.filterActive = !entries.filterActive;
    if (QAction* action = m_frame.Action(editcmd::kFilterOnOff))
        action->setChecked(entries.filterActive);
    entries.ApplyFilter();
    FillTileList();
}

void CQuarnEditView::OnFilterSettings()
{
    CEditorState& state = *m_context.state;
    CDialogFilter dialog(*m_context.ui, state, m_frame.Bitmap(editcmd::kChamferSketchBitmap),
                         m_frame.Bitmap(editcmd::kXySketchBitmap), this);
    // Only OK stores the dialog's values. The filter is applied and the list filled again after a
    // cancel as well, with the old values.
    if (m_context.ui->runModal(dialog) == platform::kDialogOk)
        dialog.Store(state.tileEntries.filter);
    state.tileEntries.ApplyFilter();
    FillTileList();
}

void CQuarnEditView::OnToggleFilterBar()
{
    // The flag is flipped, not the bar's visibility queried, and then passed to both the bar and
    // the action. From the initial true, the first call hides the bar and clears the check mark.
    m_filterBarShown = !m_filterBarShown;
    m_frame.DockToolBars();
    m_frame.FilterToolBar()->setVisible(m_filterBarShown);
    if (QAction* action = m_frame.Action(editcmd::kFilterBar))
        action->setChecked(m_filterBarShown);
}

void CQuarnEditView::OnFindTile()
{
    m_context.state->tileEntries.newSearch = true;
    // The dialog is not modal, so the list stays usable beside it. If it is already open, raise
    // and activateWindow bring it to the front.
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

// ---- Catalogue dialogs ----

void CQuarnEditView::OnBrands()
{
    CEditorState& state = *m_context.state;
    // The brand is remembered by ID because its position may shift in the dialog: if the brand
    // with ID 7 stands third and the first is deleted, it becomes second, and the old position
    // would point to its neighbour.
    const int32_t remembered = FormChoice(1016, state.brandList);
    CDialogManufacturer dialog(m_context, this);
    m_context.ui->runModal(dialog);
    RefillBrandCombo(remembered);
    RefillFilterBar();
}

namespace {

// Runs a family or serie dialog and gives the view the parent and child
// chosen in its form before.
template <typename Dialog>
void RunLevelDialog(const EditorContext& context, QWidget* parent, int32_t& parentId, int32_t& childId,
                    const std::function<std::pair<int32_t, int32_t>()>& choices)
{
    // The choices are read before the dialog runs, since it can change the lists in which they are
    // looked up. The references carry them back to the caller for the refill.
    std::tie(parentId, childId) = choices();
    Dialog dialog(context, parent);
    context.ui->runModal(dialog);
}

} // namespace

// Remembers the brand as parent and the family as child, so that the family combo can be refilled
// for the same brand.
void CQuarnEditView::OnFamilies()
{
    int32_t brand = noValue;
    int32_t family = noValue;
    RunLevelDialog<CDialogFamily>(m_context, this, brand, family, [this] {
        return std::pair(FormChoice(1016, m_context.state->brandList), FormChoice(1018, m_context.state->familyList));
    });
    RefillChildCombo(1018, brand, family);
    RefillFilterBar();
}

// The same one level lower: the family is the parent and the serie the child.
void CQuarnEditView::OnSeries()
{
    int32_t family = noValue;
    int32_t serie = noValue;
    RunLevelDialog<CDialogSerie>(m_context, this, family, serie, [this] {
        return std::pair(FormChoice(1018, m_context.state->familyList), FormChoice(1020, m_context.state->serieList));
    });
    RefillChildCombo(1020, family, serie);
    RefillFilterBar();
}

// Picks the form's combo and list by command, runs the matching dialog and refills that combo. For
// kMaterials this is combo 1024, materialList and CDialogMaterial. Any command not named falls to
// the glosses, so a further table needs its own branch in both chains.
void CQuarnEditView::OnSurfaceTable(int commandId)
{
    CEditorState& state = *m_context.state;
    const auto [controlId, list] = commandId == editcmd::kTypes        ? std::pair(1022, &state.typeList)
                                   : commandId == editcmd::kMaterials  ? std::pair(1024, &state.materialList)
                                   : commandId == editcmd::kStructures ? std::pair(1026, &state.structureList)
                                                                       : std::pair(1028, &state.glossList);
    // Taken before the dialog, which may change the list behind the pointer.
    const int32_t remembered = FormChoice(controlId, *list);
    if (commandId == editcmd::kTypes) {
        CDialogType dialog(m_context, this);
        m_context.ui->runModal(dialog);
    } else if (commandId == editcmd::kMaterials) {
        CDialogMaterial dialog(m_context, this);
        m_context.ui->runModal(dialog);
    } else if (commandId == editcmd::kStructures) {
        CDialogStructure dialog(m_context, this);
        m_context.ui->runModal(dialog);
    } else {
        CDialogGloss dialog(m_context, this);
        m_context.ui->runModal(dialog);
    }
    RefillFormCombo(controlId, *list, remembered);
}

void CQuarnEditView::OnLanguages()
{
    CEditorState& state = *m_context.state;
    {
        // The inner block destroys the dialog before the languages are read again.
        CDialogLanguage dialog(m_context, this);
        m_context.ui->runModal(dialog);
    }
    auto* itemLanguage = static_cast<QComboBox*>(Control(editcmd::kItemLanguageCombo));
    // Here the position is kept, not an ID, and chosen again after the combo is refilled.
    const int position = itemLanguage->currentIndex();
    LoadLanguageList(*state.database, state.languageList);
    // A negative count of languages is taken as 0, leaving the combo empty.
    FillCombo(itemLanguage, state.languageList, std::max(state.languageCount, 0));
    itemLanguage->setCurrentIndex(position);
    m_frame.MainToolBar()->FillViewingLanguages(state.languageList, state.languageCount);
    // Viewing languages count from 1 and combo entries from 0, so language 3 is entry 2.
    m_frame.MainToolBar()->viewingLanguageCombo()->setCurrentIndex(state.viewingLanguage - 1);
}

void CQuarnEditView::OnOptions()
{
    CEditorState& state = *m_context.state;
    CDialogOptions dialog(m_context, this);
    // The count of languages changes only with what "Přepsat" stored.
    if (m_context.ui->runModal(dialog) != platform::kDialogOk)
        return;
    state.languageCount = dialog.Languages();
    // The viewing language must lie within the new count. With the count cut from 4 to 2 and
    // language 3 in view, 2 < 3 holds and another is selected; language 2 would stay. This happens
    // before the combo is filled, so that the entry chosen below exists.
    if (state.languageCount < state.viewingLanguage)
        state.SetViewingLanguage(SelectReadingLanguage(state.languageList, state.languageCount, InterfaceLanguageCodes()));
    m_frame.MainToolBar()->FillViewingLanguages(state.languageList, state.languageCount);
    m_frame.MainToolBar()->viewingLanguageCombo()->setCurrentIndex(state.viewingLanguage - 1);
}
