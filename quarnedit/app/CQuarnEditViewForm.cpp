// The tile form of the view: filling it from the list, its handlers, and
// adding, overwriting and deleting tiles.
#include "CCanvas.h"
#include "CEditorState.h"
#include "CMainFrame.h"
#include "CQuarnEditView.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "CatalogPaths.h"
#include "ChangeStamp.h"
#include "EditorCommandIds.h"
#include "EditorMessageIds.h"
#include "OutlineCheck.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr uint32_t kAddRequired = 613;
constexpr uint32_t kAddCurrency = 614;
constexpr uint32_t kOverwriteRequired = 624;
constexpr uint32_t kOverwriteCurrency = 625;
constexpr uint32_t kDeleteTexture = 655;
constexpr uint32_t kDeleteTextures = 656;
constexpr uint32_t kDeleteTileAnyway = 657;
constexpr uint32_t kDeleteTilesAnyway = 658;
constexpr uint32_t kTexturesNotDeleted = 659;
constexpr uint32_t kBevelTooLarge = 661;
constexpr uint32_t kTextureFilter = 1000;
constexpr uint32_t kTextureTitle = 1204;

// The catalogue combos and their tool tips when nothing is chosen.
constexpr int kBrandCombo = 1016;
constexpr int kFamilyCombo = 1018;
constexpr int kSerieCombo = 1020;
constexpr int kTypeCombo = 1022;
constexpr int kMaterialCombo = 1024;
constexpr int kStructureCombo = 1026;
constexpr int kGlossCombo = 1028;
// ClearForm walks this table, while FillFormFromSelection and OnStructureChange pass the same text
// numbers to ShowCatalogEntry directly. A changed number, such as 2007 for the brand, has to be
// changed in both places.
constexpr std::pair<int, uint32_t> kComboToolTips[] = {
    {kBrandCombo, 2007}, {kFamilyCombo, 2008},    {kSerieCombo, 2009}, {kTypeCombo, 2010},
    {kMaterialCombo, 2011}, {kStructureCombo, 2012}, {kGlossCombo, 2013}};

constexpr int kTitle = 1003;
constexpr int kDescription = 1005;
constexpr int kSupplyNumber = 1007;
constexpr int kDelivery = 1009;
constexpr int kPrice = 1012;
constexpr int kCurrency = 1014;
constexpr int kWidth = 1036;
constexpr int kHeight = 1039;
constexpr int kChamfer = 1050;
constexpr int kXy = 1053;
constexpr int kFolderPart = 1062;
constexpr int kNameFromTitle = 1059;
constexpr int kOwnName = 1060;
constexpr int kPreviewButton = 1237;
// The corner and inversion boxes with the geometry value each shows.
constexpr std::pair<int, int32_t TileGeometry::*> kCornerBoxes[] = {
    {1045, &TileGeometry::cornerUL}, {1046, &TileGeometry::cornerBL}, {1047, &TileGeometry::cornerUR},
    {1048, &TileGeometry::cornerBR}, {1057, &TileGeometry::inverseL}, {1058, &TileGeometry::inverseR}};

// Cuts toward zero and does not round: 19.9 becomes 19 and -0.5 becomes 0.
int Truncated(float value)
{
    return static_cast<int>(value);
}

} // namespace

// The cast is unchecked, so the id must belong to a combo box.
QComboBox* CQuarnEditView::Combo(int controlId) const
{
    return static_cast<QComboBox*>(Control(controlId));
}

// The choice of signals matters. textEdited, activated and clicked come from the user alone, so
// filling the form by setText, setCurrentIndex or setChecked does not start those handlers. The
// spin boxes send valueChanged for setValue too, and their handlers therefore test m_transferring.
void CQuarnEditView::ConnectForm()
{
    auto* shape = Combo(editcmd::kShapeCombo);
    const auto edit = [this](int id) { return static_cast<QLineEdit*>(Control(id)); };
    connect(edit(kTitle), &QLineEdit::textEdited, this, &CQuarnEditView::OnTitleChange);
    connect(edit(kTitle), &QLineEdit::editingFinished, this, &CQuarnEditView::OnTitleKillFocus);
    // Description, currency and price are written to the slot of the shown language as they are
    // typed.
    connect(edit(kDescription), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_transferring)
            m_form.descriptions[m_itemLanguage] = text;
    });
    connect(edit(kCurrency), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_transferring)
            m_form.currencies[m_itemLanguage] = text;
    });
    connect(static_cast<QDoubleSpinBox*>(Control(kPrice)), &QDoubleSpinBox::valueChanged, this,
            [this](double price) {
                if (!m_transferring)
                    m_form.prices[m_itemLanguage] = static_cast<float>(price);
            });
    connect(Combo(editcmd::kItemLanguageCombo), &QComboBox::activated, this, &CQuarnEditView::OnItemLanguageChange);
    // Brand leads to family and family to serie: OnFormBrandChange ends by calling
    // OnFormFamilyChange, which ends in UpdateFolderPart. A chosen serie has nothing below it and
    // goes straight to the folder.
    connect(Combo(kBrandCombo), &QComboBox::activated, this, &CQuarnEditView::OnFormBrandChange);
    connect(Combo(kFamilyCombo), &QComboBox::activated, this, &CQuarnEditView::OnFormFamilyChange);
    connect(Combo(kSerieCombo), &QComboBox::activated, this, &CQuarnEditView::UpdateFolderPart);
    connect(Combo(kStructureCombo), &QComboBox::activated, this, &CQuarnEditView::OnStructureChange);
    connect(shape, &QComboBox::activated, this, &CQuarnEditView::OnShapeChange);
    // The flag tells OnCutChange which of the two linked fields was typed: true for the chamfer,
    // false for the other.
    connect(static_cast<QDoubleSpinBox*>(Control(kChamfer)), &QDoubleSpinBox::valueChanged, this,
            [this] { OnCutChange(true); });
    connect(static_cast<QDoubleSpinBox*>(Control(kXy)), &QDoubleSpinBox::valueChanged, this,
            [this] { OnCutChange(false); });
    for (const int id : {kNameFromTitle, kOwnName})
        connect(static_cast<QRadioButton*>(Control(id)), &QRadioButton::clicked, this,
                &CQuarnEditView::OnTextureNameChoice);
    const auto button = [this](int id) { return static_cast<QPushButton*>(Control(id)); };
    connect(button(editcmd::kBrowseButton), &QPushButton::clicked, this, &CQuarnEditView::OnBrowseTexture);
    connect(button(editcmd::kClearButton), &QPushButton::clicked, this, &CQuarnEditView::ClearForm);
    connect(button(editcmd::kDeleteButton), &QPushButton::clicked, this, &CQuarnEditView::OnDeleteTile);
    connect(button(editcmd::kAddButton), &QPushButton::clicked, this, &CQuarnEditView::OnAddTile);
    connect(button(editcmd::kOverwriteButton), &QPushButton::clicked, this, &CQuarnEditView::OnOverwriteTile);
    connect(button(kPreviewButton), &QPushButton::clicked, this, &CQuarnEditView::OnPreview);
}

// ---- Values between the form and its controls ----

QVariant CQuarnEditView::FieldValue(int controlId) const
{
    // The kind of control decides the type of the value: text for a line edit, a whole number for
    // a QSpinBox. Whatever is left is cast to QDoubleSpinBox unchecked, so check boxes, radio
    // buttons and combos must not be passed here.
    QWidget* field = Control(controlId);
    if (const auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    if (const auto* days = qobject_cast<QSpinBox*>(field))
        return days->value();
    return static_cast<QDoubleSpinBox*>(field)->value();
}

// Reads the values back from the controls instead of noting what was put in, because a spin box
// rounds and limits what it is given. If a field with two decimals gets 12.346 it holds 12.35, and
// 12.35 is what Edited has to compare with. Call it after the controls have been set.
void CQuarnEditView::NoteShownValues(std::initializer_list<int> controlIds)
{
    for (const int id : controlIds)
        m_shownValues[id] = FieldValue(id);
}

// A control whose value was never noted counts as edited, so its content is taken and not lost.
bool CQuarnEditView::Edited(int controlId) const
{
    const auto shown = m_shownValues.find(controlId);
    return shown == m_shownValues.end() || FieldValue(controlId) != shown->second;
}

// Brings the controls into m_form. Handlers call it before they change m_form and show it again,
// since ShowFormValues would otherwise overwrite what was typed. Texts go into the slot of
// m_itemLanguage, so that must still be the language on screen. Text and number fields are taken
// when edited; check boxes, the name choice and the catalogue combos are read on each call.
void CQuarnEditView::TakeFormValues()
{
    const CEditorState& state = *m_context.state;
    // Only what the user changed: a stored value the field cannot show as it
    // is would otherwise be saved as the field shows it, without a word.
    const auto take = [this](int id, auto& value, auto convert) {
        // With 12.346 stored and 12.35 shown, an untouched field keeps 12.346. Once the user types
        // 13, the 13 is taken.
        if (Edited(id))
            value = convert(FieldValue(id));
    };
    const auto text = [](const QVariant& shown) { return shown.toString(); };
    const auto number = [](const QVariant& shown) { return static_cast<float>(shown.toDouble()); };
    const auto days = [](const QVariant& shown) { return static_cast<int32_t>(shown.toInt()); };
    TileGeometry& geometry = m_form.geometry;
    take(kDelivery, m_form.deliveryTime, days);
    take(kTitle, m_form.titles[m_itemLanguage], text);
    take(kDescription, m_form.descriptions[m_itemLanguage], text);
    take(kSupplyNumber, m_form.supplyNumber, text);
    take(kCurrency, m_form.currencies[m_itemLanguage], text);
    take(kWidth, geometry.width, number);
    take(kHeight, geometry.height, number);
    take(kChamfer, geometry.chamfer, number);
    take(kXy, geometry.xy, number);
    for (const auto& [id, flag] : kCornerBoxes)
        geometry.*flag = static_cast<QCheckBox*>(Control(id))->isChecked() ? 1 : 0;
    take(kFolderPart, geometry.folderPart, text);
    take(editcmd::kTextureFileEdit, geometry.fileName, text);
    // 1 stands for a file name of its own, 0 for one made from the title.
    geometry.fileNameOrigin = static_cast<QRadioButton*>(Control(kOwnName))->isChecked() ? 1 : 0;
    // A shape the combo does not list stays as it is stored.
    if (const int shape = Combo(editcmd::kShapeCombo)->currentIndex(); shape >= 0)
        geometry.shape = shape;
    take(kPrice, m_form.prices[m_itemLanguage], number);
    // ChosenId pairs the combo with a list, so the list has to be the one the combo was last
    // filled from.
    m_form.serieId = ChosenId(Combo(kSerieCombo), state.serieList);
    m_form.typeId = ChosenId(Combo(kTypeCombo), state.typeList);
    m_form.materialId = ChosenId(Combo(kMaterialCombo), state.materialList);
    m_form.structureId = ChosenId(Combo(kStructureCombo), state.structureList);
    m_form.glossId = ChosenId(Combo(kGlossCombo), state.glossList);
}

// Shows the text, number, box and name choice values of m_form; the combos are set by the callers.
// m_transferring is on meanwhile, because setting the chamfer sends valueChanged, and OnCutChange
// would then read a half-filled form back into m_form.
void CQuarnEditView::ShowFormValues()
{
    m_transferring = true;
    const auto setText = [this](int id, const QString& value) { static_cast<QLineEdit*>(Control(id))->setText(value); };
    const auto setNumber = [this](int id, float value) {
        static_cast<QDoubleSpinBox*>(Control(id))->setValue(static_cast<double>(value));
    };
    const TileGeometry& geometry = m_form.geometry;
    static_cast<QSpinBox*>(Control(kDelivery))->setValue(m_form.deliveryTime);
    setText(kSupplyNumber, m_form.supplyNumber);
    setNumber(kWidth, geometry.width);
    setNumber(kHeight, geometry.height);
    setNumber(kChamfer, geometry.chamfer);
    setNumber(kXy, geometry.xy);
    // The table pairs each box with a pointer to its geometry member. A stored value other than 0
    // shows as ticked, and TakeFormValues writes it back as 1.
    for (const auto& [id, flag] : kCornerBoxes)
        static_cast<QCheckBox*>(Control(id))->setChecked(geometry.*flag != 0);
    setText(kFolderPart, geometry.folderPart);
    setText(editcmd::kTextureFileEdit, geometry.fileName);
    static_cast<QRadioButton*>(Control(geometry.fileNameOrigin == 1 ? kOwnName : kNameFromTitle))->setChecked(true);
    m_transferring = false;
    // Noted after the last field is set, so that an untouched form counts as unedited.
    NoteShownValues({kDelivery, kSupplyNumber, kWidth, kHeight, kChamfer, kXy, kFolderPart, editcmd::kTextureFileEdit});
    ShowLanguageValues();
}

// Covers the four fields that exist once per language, so OnItemLanguageChange can swap them and
// leave the rest of the form alone. It raises and drops m_transferring itself, and ShowFormValues
// therefore calls it after dropping its own.
void CQuarnEditView::ShowLanguageValues()
{
    m_transferring = true;
    static_cast<QLineEdit*>(Control(kTitle))->setText(m_form.titles[m_itemLanguage]);
    static_cast<QLineEdit*>(Control(kDescription))->setText(m_form.descriptions[m_itemLanguage]);
    static_cast<QLineEdit*>(Control(kCurrency))->setText(m_form.currencies[m_itemLanguage]);
    static_cast<QDoubleSpinBox*>(Control(kPrice))->setValue(static_cast<double>(m_form.prices[m_itemLanguage]));
    m_transferring = false;
    NoteShownValues({kTitle, kDescription, kCurrency, kPrice});
}

// ---- Filling and clearing ----

std::vector<int32_t> CQuarnEditView::SelectedTileIds() const
{
    std::vector<int32_t> ids;
    for (int row = 0; row < m_tileList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_tileList->topLevelItem(row);
        // The id is the text of the last column. The ids come out in row order from the top,
        // whatever the order in which the rows were selected.
        if (item->isSelected())
            ids.push_back(item->text(kListColumns - 1).toInt());
    }
    return ids;
}

// With several rows selected the topmost one counts.
std::optional<int32_t> CQuarnEditView::SelectedTileId() const
{
    const std::vector<int32_t> ids = SelectedTileIds();
    if (ids.empty())
        return std::nullopt;
    return ids.front();
}

// The tool tip carries the full name of the shown entry, or the general text when nothing is
// chosen.
void CQuarnEditView::ShowCatalogEntry(int controlId, const IdNameList& list, int32_t id, uint32_t toolTip)
{
    QComboBox* combo = Combo(controlId);
    const int position = PositionOf(list, id);
    // An entry that the list lacks is shown as no choice.
    combo->setCurrentIndex(position);
    combo->setToolTip(position >= 0 ? list[static_cast<size_t>(position)].name : platform::LoadStr(toolTip));
}

// Reads the selected tile and shows it from the catalogue combos down to the previews. Without a
// selection or a database, or when the read does not succeed, the form is cleared instead. The
// steps depend on each other: the family is looked up before the combos are filled, and the shape
// combo is set before EnableShapeControls reads it.
void CQuarnEditView::FillFormFromSelection()
{
    CEditorState& state = *m_context.state;
    const std::optional<int32_t> id = SelectedTileId();
    if (!id || !state.database) {
        ClearForm();
        return;
    }
    // Turns the language number, from 1, into a slot, from 0. It must be set before
    // ShowFormValues, which shows the texts of this slot.
    m_itemLanguage = state.viewingLanguage - 1;
    Combo(editcmd::kItemLanguageCombo)->setCurrentIndex(m_itemLanguage);
    TileFormValues values;
    // Read into a local, so m_form never holds a partly read tile.
    const TileRowResult read = ReadTile(*state.database, *id, values);
    if (read != TileRowResult::Done) {
        // A tile removed meanwhile shows nothing rather than another tile.
        if (read == TileRowResult::Failed)
            ShowDatabaseError(state.database->LastError());
        ClearForm();
        return;
    }
    m_form = values;
    m_tileId = id;
    // The form values name the serie alone, so family and brand are found by going upwards. A
    // missing family ends the search with no brand.
    m_tileFamilyId = FamilyOfSerie(*state.database, m_form.serieId);
    const int32_t brand = m_tileFamilyId == noValue ? noValue : BrandOfFamily(*state.database, m_tileFamilyId);
    ShowCatalogEntry(kBrandCombo, state.brandList, brand, 2007);
    // While this is on, the two handlers below select the tile's own family and serie instead of
    // the first entries, and UpdateFolderPart leaves the stored folder alone. m_tileFamilyId and
    // m_form have to be set by now. The call is made by hand because setCurrentIndex does not send
    // activated.
    m_filling = true;
    OnFormBrandChange();
    m_filling = false;
    ShowCatalogEntry(kTypeCombo, state.typeList, m_form.typeId, 2010);
    ShowCatalogEntry(kMaterialCombo, state.materialList, m_form.materialId, 2011);
    ShowCatalogEntry(kStructureCombo, state.structureList, m_form.structureId, 2012);
    ShowCatalogEntry(kGlossCombo, state.glossList, m_form.glossId, 2013);
    const int32_t shape = m_form.geometry.shape;
    // Shapes 0 and 1 are the rows of the combo. A stored 2, for example, is shown as no choice,
    // and TakeFormValues then keeps the 2.
    Combo(editcmd::kShapeCombo)->setCurrentIndex(shape == 0 || shape == 1 ? shape : -1);
    ShowFormValues();
    EnableShapeControls();
    EnableFormButtons();
    // Comes first because UpdatePreviews draws the picture held in m_texture.
    LoadTexturePicture();
    UpdatePreviews();
}

// Returns the form to default values without asking and without keeping edits. With m_tileId
// reset, OnOverwriteTile has no tile to write to and returns.
void CQuarnEditView::ClearForm()
{
    m_form = TileFormValues();
    m_tileId.reset();
    m_tileFamilyId = noValue;
    ShowFormValues();
    for (const int id : {kBrandCombo, kTypeCombo, kMaterialCombo, kStructureCombo, kGlossCombo, editcmd::kShapeCombo})
        Combo(id)->setCurrentIndex(-1);
    // Family and serie are emptied, not just deselected, because their entries belong to a brand
    // that is no longer chosen.
    Combo(kFamilyCombo)->clear();
    Combo(kSerieCombo)->clear();
    EnableShapeControls();
    EnableFormButtons();
    m_texture = QImage();
    m_texturePreview->ClearPicture();
    m_layingPreview->ClearPicture();
    for (const auto& [id, text] : kComboToolTips)
        Control(id)->setToolTip(platform::LoadStr(text));
}

// ---- Handlers ----

void CQuarnEditView::OnTitleChange()
{
    if (m_transferring || !m_context.state->databaseOpen)
        return;
    m_form.titles[m_itemLanguage] = static_cast<QLineEdit*>(Control(kTitle))->text();
    // The file name follows the title of the first language, and only while the name is made from
    // the title. Typing a title in another language leaves it alone.
    if (m_form.geometry.fileNameOrigin == 0 && m_itemLanguage == 0) {
        m_form.geometry.fileName = TextureNameOfTitle(m_form.titles[0]);
        m_transferring = true;
        static_cast<QLineEdit*>(Control(editcmd::kTextureFileEdit))->setText(m_form.geometry.fileName);
        m_transferring = false;
    }
}

// Runs when editing of the title ends. Unlike OnTitleChange it takes the whole form, and it
// remakes the file name from the first language's title whichever language is shown.
void CQuarnEditView::OnTitleKillFocus()
{
    if (m_transferring || !m_context.state->databaseOpen)
        return;
    TakeFormValues();
    if (m_form.geometry.fileNameOrigin == 0) {
        m_form.geometry.fileName = TextureNameOfTitle(m_form.titles[0]);
        ShowFormValues();
    }
}

void CQuarnEditView::OnTextureNameChoice()
{
    // Reads the radio buttons into fileNameOrigin, so the test below sees the new choice. Changing
    // to a name of its own keeps the current name as a start; changing back replaces it.
    TakeFormValues();
    EnableFormButtons();
    if (m_form.geometry.fileNameOrigin == 0) {
        m_form.geometry.fileName = TextureNameOfTitle(m_form.titles[0]);
        ShowFormValues();
    }
}

void CQuarnEditView::OnBrowseTexture()
{
    const CEditorState& state = *m_context.state;
    TakeFormValues();
    QString folder = state.textureRoot;
    if (!m_form.geometry.folderPart.isEmpty())
        folder += u'/' + m_form.geometry.folderPart.chopped(1);
    folder.replace(u'\\', u'/');
    const QString path = m_context.ui->openFileName(
        {platform::LoadStr(kTextureTitle), platform::LoadStr(kTextureFilter), folder, {}, {}});
    if (path.isEmpty())
        return;
    // Takes what follows the last slash: D:/tex/A/stone.jpg gives stone.jpg. With no slash the
    // index is -1 and the whole path is taken.
    m_form.geometry.fileName = path.mid(path.lastIndexOf(u'/') + 1);
    m_form.geometry.folderPart = RelativeTextureFolder(path, state.textureRoot);
    ShowFormValues();
}

void CQuarnEditView::OnItemLanguageChange()
{
    // Must come before the slot changes, or the texts on screen would be saved under the newly
    // chosen language.
    TakeFormValues();
    // An empty combo reports -1, which cannot index the language slots, so slot 0 is used.
    m_itemLanguage = std::max(0, Combo(editcmd::kItemLanguageCombo)->currentIndex());
    ShowLanguageValues();
}

// Reloads the families of the chosen brand, selects one and hands on to OnFormFamilyChange, so
// both lower combos always follow the brand. Without a brand the list stays empty, and the
// emptiness runs on down to the serie.
void CQuarnEditView::OnFormBrandChange()
{
    CEditorState& state = *m_context.state;
    QComboBox* brand = Combo(kBrandCombo);
    const int32_t brandId = ChosenId(brand, state.brandList);
    state.familyList.clear();
    if (brandId != noValue) {
        brand->setToolTip(brand->currentText());
        LoadFamilyList(*state.database, state.viewingLanguage, brandId, state.familyList);
    }
    FillCombo(Combo(kFamilyCombo), state.familyList);
    // A brand picked by the user selects its first family; filling the form selects the family of
    // the tile, or no entry if the list lacks it.
    const int position = m_filling ? PositionOf(state.familyList, m_tileFamilyId) : 0;
    Combo(kFamilyCombo)->setCurrentIndex(state.familyList.empty() ? -1 : position);
    OnFormFamilyChange();
}

// Does for the series what OnFormBrandChange does for the families, using m_form.serieId while the
// form is filled. The folder comes last because it is made from all three choices.
void CQuarnEditView::OnFormFamilyChange()
{
    CEditorState& state = *m_context.state;
    QComboBox* family = Combo(kFamilyCombo);
    const int32_t familyId = ChosenId(family, state.familyList);
    state.serieList.clear();
    if (familyId != noValue) {
        family->setToolTip(family->currentText());
        LoadSerieList(*state.database, state.viewingLanguage, familyId, state.serieList);
    }
    FillCombo(Combo(kSerieCombo), state.serieList);
    const int position = m_filling ? PositionOf(state.serieList, m_form.serieId) : 0;
    Combo(kSerieCombo)->setCurrentIndex(state.serieList.empty() ? -1 : position);
    UpdateFolderPart();
}

// Makes the texture folder from the chosen names, each followed by a backslash: brand Stone,
// family Wall and serie Grey give Stone\Wall\Grey\. OnBrowseTexture relies on the last backslash.
// The brand goes in by its name, family and serie by their firstName.
void CQuarnEditView::UpdateFolderPart()
{
    const CEditorState& state = *m_context.state;
    const auto firstName = [this](int id, const IdNameList& list) {
        const int position = Combo(id)->currentIndex();
        // The position is checked against the list as well, since combo and list are filled in
        // separate steps.
        return position >= 0 && position < static_cast<int>(list.size()) ? list[static_cast<size_t>(position)].firstName
                                                                           : QString();
    };
    const int brand = Combo(kBrandCombo)->currentIndex();
    const QString brandName = brand >= 0 && brand < static_cast<int>(state.brandList.size())
                                  ? state.brandList[static_cast<size_t>(brand)].name
                                  : QString();
    // While the form is filled the tile's own folder stays.
    if (m_filling)
        return;
    // Keeps typed values and takes over the new serie before ShowFormValues rewrites the fields.
    TakeFormValues();
    m_form.geometry.folderPart = brandName + u'\\' + firstName(kFamilyCombo, state.familyList) + u'\\'
                                 + firstName(kSerieCombo, state.serieList) + u'\\';
    ShowFormValues();
}

// Refills a combo from a list and selects the given id. It changes the control alone; m_form
// follows at the next TakeFormValues.
void CQuarnEditView::RefillFormCombo(int controlId, const IdNameList& list, int32_t id)
{
    FillCombo(Combo(controlId), list);
    Combo(controlId)->setCurrentIndex(id == noValue ? -1 : PositionOf(list, id));
}

void CQuarnEditView::RefillBrandCombo(int32_t brandId)
{
    RefillFormCombo(kBrandCombo, m_context.state->brandList, brandId);
    // Without a selected brand there is no parent for the lower combos, so both are emptied.
    if (Combo(kBrandCombo)->currentIndex() < 0) {
        Combo(kFamilyCombo)->clear();
        Combo(kSerieCombo)->clear();
    }
}

int32_t CQuarnEditView::FormChoice(int controlId, const IdNameList& list) const
{
    return ChosenId(Combo(controlId), list);
}

// Serves both lower levels: kFamilyCombo works on the families, and another id is treated as the
// serie. parentId decides what is loaded into the list, childId what is selected. With no child
// the combo stays empty even though the list is loaded.
void CQuarnEditView::RefillChildCombo(int controlId, int32_t parentId, int32_t childId)
{
    CEditorState& state = *m_context.state;
    const bool families = controlId == kFamilyCombo;
    IdNameList& list = families ? state.familyList : state.serieList;
    list.clear();
    if (parentId != noValue) {
        if (families)
            LoadFamilyList(*state.database, state.viewingLanguage, parentId, list);
        else
            LoadSerieList(*state.database, state.viewingLanguage, parentId, list);
    }
    Combo(controlId)->clear();
    int position = -1;
    if (childId != noValue) {
        FillCombo(Combo(controlId), list);
        position = PositionOf(list, childId);
        Combo(controlId)->setCurrentIndex(position);
    }
    // No family selected means that the series shown belong to nothing, so they go too.
    if (position < 0 && families)
        Combo(kSerieCombo)->clear();
}

// Choosing a structure brings its gloss along. When the structure has none, the gloss already
// chosen stays.
void CQuarnEditView::OnStructureChange()
{
    CEditorState& state = *m_context.state;
    const int32_t structure = ChosenId(Combo(kStructureCombo), state.structureList);
    if (structure == noValue)
        return;
    const int32_t gloss = GlossOfStructure(*state.database, structure);
    if (gloss == noValue)
        return;
    ShowCatalogEntry(kGlossCombo, state.glossList, gloss, 2013);
    m_form.glossId = gloss;
}

void CQuarnEditView::EnableShapeControls()
{
    // Both the rectangle, row 0, and no choice, -1, switch the corner boxes and cut fields off.
    const bool cut = Combo(editcmd::kShapeCombo)->currentIndex() > 0;
    for (const auto& [id, flag] : kCornerBoxes)
        Control(id)->setEnabled(cut);
    Control(kChamfer)->setEnabled(cut);
    Control(kXy)->setEnabled(cut);
}

void CQuarnEditView::OnShapeChange()
{
    EnableShapeControls();
    const int shape = Combo(editcmd::kShapeCombo)->currentIndex();
    // No choice leaves the stored shape as it is.
    if (shape >= 0)
        m_form.geometry.shape = shape;
}

// Chamfer and xy depend on each other: the one just typed is kept and the other is worked out from
// it. ShowFormValues then sets both spin boxes, and their valueChanged comes back here; the test
// of m_transferring ends that circle.
void CQuarnEditView::OnCutChange(bool chamferTyped)
{
    if (m_transferring || !m_context.state->databaseOpen)
        return;
    TakeFormValues();
    if (chamferTyped)
        ChamferToXy(m_form.geometry);
    else
        XyToChamfer(m_form.geometry);
    ShowFormValues();
}

// ---- Previews ----

void CQuarnEditView::LoadTexturePicture()
{
    const std::optional<QString> path = TexturePathOf(m_context.state->textureRoot, m_form.geometry);
    // A missing path and a file that cannot be read both leave a null image, and the bitmap for no
    // picture takes its place.
    m_texture = path ? QImage(*path) : QImage();
    if (m_texture.isNull())
        m_texture = m_frame.Bitmap(editcmd::kNoPictureBitmap);
}

// Rebuilds the outline in m_form from the current sizes and hands it to both previews. It draws
// the m_texture that is there, so a changed file needs LoadTexturePicture first.
void CQuarnEditView::UpdatePreviews()
{
    TileGeometry& geometry = m_form.geometry;
    BuildTileOutline(geometry);
    std::vector<QPoint> outline;
    // pointCount says how many entries of the outline are in use; those behind it are not drawn.
    for (int i = 0; i < geometry.pointCount; ++i) {
        const CPoint2D& point = geometry.outline[static_cast<size_t>(i)];
        outline.emplace_back(Truncated(point.x), Truncated(point.y));
    }
    const int width = Truncated(geometry.width);
    const int height = Truncated(geometry.height);
    m_texturePreview->SetTexturePreview(m_texture, width, outline, height);
    const bool allCornersCut = geometry.cornerUL && geometry.cornerUR && geometry.cornerBR && geometry.cornerBL;
    // Interlocked laying needs four cut corners and exactly one inverted side: left 1 and right 0
    // interlock, 1 and 1 or 0 and 0 do not. Comparing with 0 first makes different non-zero values
    // count as equal.
    const bool interlock = allCornersCut && (geometry.inverseL != 0) != (geometry.inverseR != 0);
    m_layingPreview->SetLayingPreview(m_texture, width, outline, height, interlock, Truncated(geometry.xy));
}

void CQuarnEditView::OnPreview()
{
    if (!SelectedTileId())
        return;
    // The result is not needed: after a refused bevel the form holds chamfer and xy of 0, and the
    // preview goes on with those. The call also takes the typed values.
    CheckBevel();
    LoadTexturePicture();
    UpdatePreviews();
}

// Tests whether the cut corners leave an outline that does not cross itself. On false the message
// has been shown, both cut values are 0 and the field to correct has the focus, so callers only
// need to stop.
bool CQuarnEditView::CheckBevel()
{
    TakeFormValues();
    // The outline is built in a copy, which leaves the one in m_form to UpdatePreviews.
    TileGeometry geometry = m_form.geometry;
    BuildTileOutline(geometry);
    if (IsOutlineSimple(geometry.outline.data(), geometry.pointCount))
        return true;
    m_context.ui->messageBox(kBevelTooLarge, platform::MessageIcon::Information);
    m_form.geometry.chamfer = m_form.geometry.xy = 0.0f;
    ShowFormValues();
    // chamferOrigin 1 leads back to the chamfer field, another value to xy.
    auto* primary = static_cast<QDoubleSpinBox*>(Control(m_form.geometry.chamferOrigin == 1 ? kChamfer : kXy));
    primary->setFocus();
    primary->selectAll();
    return false;
}

// ---- Add, overwrite, delete ----

bool CQuarnEditView::RefuseForm(TileFormFault fault, uint32_t requiredMessage, uint32_t currencyMessage)
{
    // True means refused, with the message already shown. A fault other than MissingRequired gets
    // the currency message.
    if (fault == TileFormFault::None)
        return false;
    m_context.ui->messageBox(fault == TileFormFault::MissingRequired ? requiredMessage : currencyMessage,
                             platform::MessageIcon::Exclamation);
    return true;
}

void CQuarnEditView::OnAddTile()
{
    CEditorState& state = *m_context.state;
    if (!state.database)
        return;
    TakeFormValues();
    // The bevel is tested first and ends the condition when it fails, so the user gets one message
    // at a time.
    if (!CheckBevel() || RefuseForm(CheckTileForm(m_form), kAddRequired, kAddCurrency))
        return;
    if (!AddTile(*state.database, m_form)) {
        ShowDatabaseError(state.database->LastError());
        return;
    }
    // Stamped after a successful write only; a refused or failed tile leaves no stamp.
    StampChange(m_context);
    ReloadTiles();
}

void CQuarnEditView::OnOverwriteTile()
{
    CEditorState& state = *m_context.state;
    // The tile written is m_tileId, the one last read into the form, and a row must be selected as
    // well.
    if (!state.database || !SelectedTileId() || !m_tileId)
        return;
    if (!m_context.ui->question(editmsg::kReallyOverwrite)) {
        // Answering no reads the stored tile again and so discards the edits.
        FillFormFromSelection();
        return;
    }
    TakeFormValues();
    if (!CheckBevel() || RefuseForm(CheckTileForm(m_form), kOverwriteRequired, kOverwriteCurrency))
        return;
    const TileRowResult written = OverwriteTile(*state.database, *m_tileId, m_form);
    // A failure keeps the form as typed for another try. A result that is neither Failed nor Done
    // sets no stamp, but the list is still reloaded to show what is there.
    if (written == TileRowResult::Failed) {
        ShowDatabaseError(state.database->LastError());
        return;
    }
    if (written == TileRowResult::Done)
        StampChange(m_context);
    ReloadTiles();
    FillFormFromSelection();
}

void CQuarnEditView::OnDeleteTile()
{
    CEditorState& state = *m_context.state;
    const std::vector<int32_t> ids = SelectedTileIds();
    if (!state.database || ids.empty() || !m_context.ui->question(editmsg::kReallyDelete))
        return;
    const bool several = ids.size() > 1;
    // Answering no here spares the texture files; the tiles are deleted all the same.
    const bool deleteTextures = m_context.ui->question(several ? kDeleteTextures : kDeleteTexture);
    const TileDeletionResult result =
        DeleteTiles(*state.database, state.textureRoot, ids, deleteTextures,
                    [&] { return m_context.ui->question(several ? kDeleteTilesAnyway : kDeleteTileAnyway); });
    if (!result.ok) {
        ShowDatabaseError(result.error);
        return;
    }
    StampChange(m_context);
    // Textures that could not be removed do not make the deletion a failure: the stamp is set, and
    // the message states their number.
    if (result.textureFailures > 0)
        m_context.ui->messageBox(kTexturesNotDeleted,
                                 platform::LoadStr(kTexturesNotDeleted).arg(result.textureFailures),
                                 platform::MessageIcon::Exclamation);
    ReloadTiles();
}
