/*
 * Edits the tile filter of the active catalogue database. PutRecord fills the controls from the
 * stored filter, and Form reads them back into a fresh CTileFilter whenever the current state is
 * needed, so the controls themselves hold the unsaved edits. After a user action ApplyEnabling
 * derives from that form which controls are usable, and UpdatePreview redraws the tile shape where
 * the action can affect it. Nothing is written to the document before OnOk, which checks the main
 * sizes, merges the form into a copy of the stored filter and hands the copy over. Without an
 * active filter the dialog still opens, but its criteria are disabled and OK stores nothing.
 */
#include "CDialogDatabaseFilter.h"

#include "DatabaseFilterRules.h"
#include "DialogLayout.h"
#include "TileShapePreview.h"

#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

using platform::ControlName;

namespace {

constexpr int kBevelBitmap = 326;
constexpr int kXyBitmap = 328;

// The corner boxes in the order of kCornerCodeBits.
constexpr int kCornerBoxes[] = {CDialogDatabaseFilter::kTopLeft, CDialogDatabaseFilter::kTopRight,
                                CDialogDatabaseFilter::kBottomLeft, CDialogDatabaseFilter::kBottomRight};

QComboBox* Combo(QWidget* parent, int id, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(ControlName(id));
    combo->addItems(items);
    return combo;
}

// Lenient reading for the live form: a decimal comma is accepted, so "12,5" gives 12.5, and an
// empty or half-typed number quietly gives the fallback. It shows no message, because it runs on
// clicks while the user may still be typing.
float ReadNumber(const QWidget& dialog, int id, float fallback)
{
    const auto* edit = dialog.findChild<QLineEdit*>(ControlName(id));
    QString text = edit ? edit->text().trimmed() : QString();
    text.replace(u',', u'.');
    const std::optional<double> value = platform::ParseDouble(text);
    return value ? float(*value) : fallback;
}

} // namespace

// The order matters: the controls are built first, then filled, then enabled by what they contain,
// and connected last. Form looks controls up by name without a null check, so each one it reads
// must exist before the first ApplyEnabling.
CDialogDatabaseFilter::CDialogDatabaseFilter(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogDatabaseFilter"), QStringLiteral("Databázový filtr"), parent),
      m_document(document), m_preview(MakeTileShapePreview(this)), m_parameterPicture(new QLabel(this))
{
    const QStringList first{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">="),
                            QStringLiteral(">")};
    // The second comparison has no "=", so its entries sit one place lower than in the first list:
    // "<" is entry 1 there and 0 here. PutRecord and Form subtract and add that 1, so both fields
    // of the record use one numbering.
    const QStringList second{QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral(">")};
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QGroupBox(QStringLiteral("Rozměry [mm]"), this);
    auto* s = new QGridLayout(sizes);
    s->addWidget(MakeCheck(sizes, kWidthOn, QStringLiteral("šířka")), 0, 0);
    s->addWidget(Combo(sizes, kWidthCompare, first), 0, 1);
    s->addWidget(MakeField(sizes, kWidth), 0, 2);
    s->addWidget(Combo(sizes, kWidth2Compare, second), 0, 3);
    s->addWidget(MakeField(sizes, kWidth2), 0, 4);
    s->addWidget(MakeCheck(sizes, kHeightOn, QStringLiteral("výška")), 1, 0);
    s->addWidget(Combo(sizes, kHeightCompare, first), 1, 1);
    s->addWidget(MakeField(sizes, kHeight), 1, 2);
    s->addWidget(Combo(sizes, kHeight2Compare, second), 1, 3);
    s->addWidget(MakeField(sizes, kHeight2), 1, 4);
    layout->addWidget(sizes);

    auto* geometry = new QGroupBox(QStringLiteral("Geometrie"), this);
    auto* g = new QGridLayout(geometry);
    g->addWidget(MakeCheck(geometry, kShapeOn, QStringLiteral("tvar")), 0, 0);
    g->addWidget(Combo(geometry, kShape, {platform::LoadStr(1095), platform::LoadStr(1096)}), 0, 1, 1, 3);
    m_preview->setObjectName(ControlName(kPreview));
    m_preview->setMinimumSize(80, 80);
    g->addWidget(m_preview, 0, 4, 4, 1);
    g->addWidget(MakeCheck(geometry, kCornersOn, QStringLiteral("ořezání rohů")), 1, 0);
    g->addWidget(MakeCheck(geometry, kTopLeft, QStringLiteral("LH")), 1, 1);
    g->addWidget(MakeCheck(geometry, kTopRight, QStringLiteral("PH")), 1, 2);
    g->addWidget(MakeCheck(geometry, kBottomLeft, QStringLiteral("LD")), 2, 1);
    g->addWidget(MakeCheck(geometry, kBottomRight, QStringLiteral("PD")), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("inverze"), geometry), 3, 0);
    g->addWidget(MakeCheck(geometry, kLeftReversed, QStringLiteral("L")), 3, 1);
    g->addWidget(MakeCheck(geometry, kRightReversed, QStringLiteral("P")), 3, 2);
    g->addWidget(MakeCheck(geometry, kParameterOn, QStringLiteral("parametry ořezání (45°)")), 4, 0);
    // The group's ids follow this order, 0 for the bevel and 1 for X,Y, the same numbers that
    // shpIndex holds.
    auto* kinds = MakeRadioGroup(geometry, {{kBevelRadio, QStringLiteral("úkos:")}, {kXyRadio, QStringLiteral("X,Y:")}});
    g->addWidget(kinds->button(0), 5, 0);
    g->addWidget(MakeField(geometry, kBevel), 5, 1);
    g->addWidget(new QLabel(QStringLiteral("mm [+/- 1]"), geometry), 5, 2);
    g->addWidget(kinds->button(1), 6, 0);
    g->addWidget(MakeField(geometry, kXy), 6, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), geometry), 6, 2);
    m_parameterPicture->setObjectName(ControlName(kParameterPicture));
    g->addWidget(m_parameterPicture, 5, 3, 2, 2);
    layout->addWidget(geometry);

    auto* properties = new QGroupBox(QStringLiteral("Vlastnosti"), this);
    auto* p = new QGridLayout(properties);
    const std::pair<int, int> lookups[] = {{kMaterialOn, kMaterial}, {kStructureOn, kStructure}, {kGlossOn, kGloss},
                                           {kTypeOn, kType}};
    const QString lookupTexts[] = {QStringLiteral("materiál"), QStringLiteral("struktura"), QStringLiteral("mat / lesk"),
                                   QStringLiteral("typ")};
    for (int i = 0; i < 4; ++i) {
        p->addWidget(MakeCheck(properties, lookups[i].first, lookupTexts[i]), i, 0);
        p->addWidget(Combo(properties, lookups[i].second, {}), i, 1);
    }
    layout->addWidget(properties);
    AddOkCancel(*this, *layout);

    if (const CTileFilter* record = Record()) {
        PutRecord(*record);
    } else {
        // Every switch off; the values cannot be chosen.
        PutRecord(CTileFilter());
        // ApplyEnabling never touches these seven switches, so disabling them once here lasts for
        // the life of the dialog. The corner and parameter switches are missing from the list
        // because ApplyEnabling turns them off itself when there is no record.
        for (int id : {int(kWidthOn), int(kHeightOn), int(kShapeOn), int(kMaterialOn), int(kStructureOn),
                       int(kGlossOn), int(kTypeOn)})
            platform::EnableControl(*this, id, false);
    }
    // Both calls read the controls through Form, so they have to come after PutRecord.
    ApplyEnabling();
    UpdatePreview();

    // This connects the check boxes that exist at this point; one created later would need its own
    // connection. The clicked signal comes from the user and not from setChecked, so filling the
    // form by code does not move the focus.
    for (QCheckBox* check : findChildren<QCheckBox*>())
        connect(check, &QCheckBox::clicked, this, [this, check] {
            ApplyEnabling();
            UpdatePreview();
            // The control id is read back from the object name after its first four characters, so
            // this line depends on the format ControlName produces.
            const int id = check->objectName().mid(4).toInt();
            // A switched-on criterion takes the user to its value.
            const int target = id == kWidthOn ? kWidth : id == kHeightOn ? kHeight : id == kMaterialOn ? kMaterial
                               : id == kStructureOn ? kStructure : id == kGlossOn ? kGloss : id == kTypeOn ? kType : 0;
            // Boxes without a value of their own, such as the corners, have target 0 and leave the
            // focus alone, and so does switching a criterion off.
            if (target && check->isChecked())
                if (QWidget* field = findChild<QWidget*>(ControlName(target))) {
                    // This works only after ApplyEnabling above, since a disabled widget does not
                    // take the focus.
                    field->setFocus();
                    if (auto* edit = qobject_cast<QLineEdit*>(field))
                        edit->selectAll();
                }
        });
    // The activated signal also reports user choices only, so the setCurrentIndex calls in
    // PutRecord do not come through here.
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, [this] {
            ApplyEnabling();
            UpdatePreview();
        });
    // The shape preview is not refreshed here, because it is drawn from the shape, the corners and
    // the reversals, not from the kind of parameter. The enabling has to run first so that the
    // field about to get the focus is usable.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int kind) {
        ApplyEnabling();
        auto* edit = findChild<QLineEdit*>(ControlName(kind == 0 ? kBevel : kXy));
        edit->setFocus();
        edit->selectAll();
    });
}

// Looks the filter up anew on each call and returns null when no database is active or the active
// one has no filter. The pointer is borrowed from the database, so callers use it at once and do
// not keep it.
const CTileFilter* CDialogDatabaseFilter::Record() const
{
    const CTileDatabase* active = std::as_const(m_document).Databases().activeDatabase;
    return active ? active->filter.get() : nullptr;
}

void CDialogDatabaseFilter::PutRecord(const CTileFilter& record)
{
    platform::PutCheck(*this, kWidthOn, record.wON);
    platform::PutCheck(*this, kHeightOn, record.hON);
    platform::PutReal(*this, kWidth, record.wValue);
    platform::PutReal(*this, kWidth2, record.w2Value);
    platform::PutReal(*this, kHeight, record.hValue);
    platform::PutReal(*this, kHeight2, record.h2Value);
    // The index is passed through LookupSelection together with the number of entries, so a combo
    // box must have its items before this is called for it.
    const auto select = [this](int id, int index) {
        auto* combo = findChild<QComboBox*>(ControlName(id));
        combo->setCurrentIndex(LookupSelection(index, combo->count()));
    };
    select(kWidthCompare, record.wIndex);
    // The stored second index counts from the first list, so a stored 2, "<=", selects entry 1
    // here.
    select(kWidth2Compare, record.w2Index - 1);
    select(kHeightCompare, record.hIndex);
    select(kHeight2Compare, record.h2Index - 1);
    platform::PutCheck(*this, kShapeOn, record.shON);
    select(kShape, record.shIndex);
    platform::PutCheck(*this, kCornersOn, record.shcON);
    // Each corner is one bit of cc, matched to its box by position, so kCornerBoxes and
    // kCornerCodeBits must keep the same order and length.
    for (size_t i = 0; i < std::size(kCornerBoxes); ++i)
        platform::PutCheck(*this, kCornerBoxes[i], (record.cc & kCornerCodeBits[i]) != 0);
    platform::PutCheck(*this, kLeftReversed, record.ilON);
    platform::PutCheck(*this, kRightReversed, record.irON);
    platform::PutCheck(*this, kParameterOn, record.shpON);
    // Only the chosen radio button is set; the exclusive group releases the other one.
    platform::PutCheck(*this, record.shpIndex == 0 ? kBevelRadio : kXyRadio, true);
    platform::PutReal(*this, kBevel, record.chValue);
    platform::PutReal(*this, kXy, record.xyValue);
    // The name lists are held by reference, so the record has to outlive this loop. The default
    // filter passed by the constructor does, as a temporary lives until the call ends.
    const std::tuple<int, int, bool, int, const QStringList&> lookups[] = {
        {kMaterialOn, kMaterial, record.mON, record.mIndex, record.materials},
        {kStructureOn, kStructure, record.sON, record.sIndex, record.structures},
        {kGlossOn, kGloss, record.gON, record.gIndex, record.glosses},
        {kTypeOn, kType, record.tON, record.tIndex, record.types}};
    for (const auto& [checkId, comboId, on, index, names] : lookups) {
        platform::PutCheck(*this, checkId, on);
        auto* combo = findChild<QComboBox*>(ControlName(comboId));
        // Clearing first keeps a second call from doubling the entries. It also drops the
        // selection, which is why the index is set last.
        combo->clear();
        combo->addItems(names);
        select(comboId, index);
    }
}

// Gives the filter as the controls show it now, without changing the record. It starts from a copy
// of the record so that the parts with no control to read, such as the lists of names, keep their
// values.
CTileFilter CDialogDatabaseFilter::Form() const
{
    const CTileFilter* record = Record();
    CTileFilter form = record ? *record : CTileFilter();
    const auto checked = [this](int id) { return findChild<QAbstractButton*>(ControlName(id))->isChecked(); };
    const auto selected = [this](int id) { return findChild<QComboBox*>(ControlName(id))->currentIndex(); };
    form.wON = checked(kWidthOn);
    form.wIndex = selected(kWidthCompare);
    // Turns the entry back into the numbering of the first list: entry 0, "<", is stored as 1.
    form.w2Index = selected(kWidth2Compare) + 1;
    // The fallback is the value copied from the record, so unreadable text leaves the stored
    // number in place.
    form.wValue = ReadNumber(*this, kWidth, form.wValue);
    form.w2Value = ReadNumber(*this, kWidth2, form.w2Value);
    form.hON = checked(kHeightOn);
    form.hIndex = selected(kHeightCompare);
    form.h2Index = selected(kHeight2Compare) + 1;
    form.hValue = ReadNumber(*this, kHeight, form.hValue);
    form.h2Value = ReadNumber(*this, kHeight2, form.h2Value);
    form.shON = checked(kShapeOn);
    form.shIndex = selected(kShape);
    form.shcON = checked(kCornersOn);
    // Built up from zero, since only checked boxes add their bit; starting from the record's code
    // would keep a corner the user has just cleared.
    form.cc = 0;
    for (size_t i = 0; i < std::size(kCornerBoxes); ++i)
        if (checked(kCornerBoxes[i]))
            form.cc |= kCornerCodeBits[i];
    form.ilON = checked(kLeftReversed);
    form.irON = checked(kRightReversed);
    form.shpON = checked(kParameterOn);
    form.shpIndex = checked(kXyRadio) ? 1 : 0;
    form.chValue = ReadNumber(*this, kBevel, form.chValue);
    form.xyValue = ReadNumber(*this, kXy, form.xyValue);
    form.mON = checked(kMaterialOn);
    // A combo box without entries reports -1, so the index can be negative when the record has no
    // names for this criterion.
    form.mIndex = selected(kMaterial);
    form.sON = checked(kStructureOn);
    form.sIndex = selected(kStructure);
    form.gON = checked(kGlossOn);
    form.gIndex = selected(kGloss);
    form.tON = checked(kTypeOn);
    form.tIndex = selected(kType);
    return form;
}

// Works from the current controls and not from the stored filter, so a switch takes effect as soon
// as it is clicked. The dependencies between criteria are decided in FilterEnablingOf; this method
// only maps its answers to control ids.
void CDialogDatabaseFilter::ApplyEnabling()
{
    const bool active = Record() != nullptr;
    const FilterEnabling on = FilterEnablingOf(Form());
    // Without a record the state is overruled and each listed control is disabled, whatever the
    // form says.
    const auto enable = [this, active](std::initializer_list<int> ids, bool state) {
        for (int id : ids)
            platform::EnableControl(*this, id, active && state);
    };
    enable({kWidthCompare, kWidth}, on.widthFirst);
    enable({kWidth2Compare, kWidth2}, on.widthSecond);
    enable({kHeightCompare, kHeight}, on.heightFirst);
    enable({kHeight2Compare, kHeight2}, on.heightSecond);
    enable({kShape, kPreview}, on.shapeChoice);
    enable({kCornersOn, kParameterOn}, on.cornerSwitch);
    enable({kTopLeft, kTopRight, kBottomLeft, kBottomRight, kLeftReversed, kRightReversed}, on.corners);
    enable({kBevelRadio, kXyRadio}, on.parameterKinds);
    enable({kBevel}, on.bevelValue);
    enable({kXy}, on.xyValue);
    enable({kMaterial}, on.material);
    enable({kStructure}, on.structure);
    enable({kGloss}, on.gloss);
    enable({kType}, on.type);
    // The bevel picture is also the one used when neither value can be edited, but then it is
    // normally out of sight, as the picture is shown only while the parameter kinds can be chosen.
    const QImage picture = m_document.ResourceBitmap(on.xyValue ? kXyBitmap : kBevelBitmap);
    m_parameterPicture->setPixmap(QPixmap::fromImage(picture));
    m_parameterPicture->setVisible(on.parameterKinds);
}

void CDialogDatabaseFilter::UpdatePreview()
{
    // Reads the whole form although only four of its fields matter here, so that the corner code
    // is put together in one place.
    const CTileFilter form = Form();
    m_preview->ShowShape(form.shIndex, form.cc, form.ilON, form.irON);
}

bool CDialogDatabaseFilter::OnOk()
{
    const CTileFilter* record = Record();
    // With no filter to write to, OK simply closes the dialog.
    if (!record)
        return true;
    CTileFilter form = Form();
    // Form has already read these two sizes leniently; here they are read again with the range 0
    // to kMaxSize, and a bad entry refuses the OK instead of falling back to the old value.
    platform::FieldReader reader(*this, Ui());
    reader.Real(kWidth, form.wValue, 0.0, kMaxSize);
    reader.Real(kHeight, form.hValue, 0.0, kMaxSize);
    if (!reader.ok())
        return false;
    // The form is merged into a copy, so the active filter changes only through the call on the
    // document's catalogue part and not behind its back through the pointer from Record.
    CTileFilter stored = *record;
    StoreFilterForm(form, stored);
    m_document.Catalogue().SetActiveDatabaseFilter(stored);
    return true;
}
