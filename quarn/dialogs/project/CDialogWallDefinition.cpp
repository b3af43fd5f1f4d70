/*
 * Keeps the wall's sides, its four corner cuts and the preview in step while the user types, drags
 * a handle or changes the shape. m_values holds the lengths and m_proportions the cuts' shares of
 * the sides: a typed side recomputes lengths from shares, a typed or dragged cut recomputes its
 * share from its length. The handlers first take what stands in the fields, then change the
 * values, then write the fields back. OK reads all the fields once more, with range checks, before
 * the values count as the answer.
 */
#include "CDialogWallDefinition.h"

#include "DialogLayout.h"
#include "WallShapePreview.h"
#include "doc/IFrameDialogs.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ties a cut's field to the cut it edits, so that one loop serves all four fields.
struct CutField
{
    int controlId;
    WallCut cut;
};
constexpr CutField kCutFields[] = {
    {CDialogWallDefinition::kLeftRun, WallCut::LeftRun},
    {CDialogWallDefinition::kRightRun, WallCut::RightRun},
    {CDialogWallDefinition::kLeftDrop, WallCut::LeftDrop},
    {CDialogWallDefinition::kRightDrop, WallCut::RightDrop},
};

} // namespace

CDialogWallDefinition::CDialogWallDefinition(platform::UiServices& ui, uint32_t width, uint32_t height,
                                             IWallShapePreview* preview, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogWallDefinition"), QStringLiteral("Definice stěny"), parent),
      m_preview(preview)
{
    m_values.width = width;
    m_values.height = height;

    auto* layout = new QVBoxLayout(this);
    auto* shapeBox = new QGroupBox(QStringLiteral("Tvar "), this);
    auto* shapeLayout = new QVBoxLayout(shapeBox);
    QButtonGroup* shapes = MakeRadioGroup(shapeBox, {{kRectangle, QStringLiteral("obdélník")},
                                                     {kTemplate, QStringLiteral("vzor")},
                                                     {kByHand, QStringLiteral("zadám ručně")}});
    for (QAbstractButton* radio : shapes->buttons())
        shapeLayout->addWidget(radio);
    // idClicked comes from a click and not from setChecked, so the constructor has to set the
    // rectangle's controls itself further down.
    connect(shapes, &QButtonGroup::idClicked, this, &CDialogWallDefinition::OnShapeClicked);
    layout->addWidget(shapeBox);

    auto* sizeBox = new QGroupBox(QStringLiteral("Rozměry  [mm]"), this);
    auto* grid = new QGridLayout(sizeBox);
    grid->addWidget(new QLabel(QStringLiteral("šířka"), sizeBox), 0, 0);
    grid->addWidget(MakeField(sizeBox, kWidth), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("výška"), sizeBox), 1, 0);
    grid->addWidget(MakeField(sizeBox, kHeight), 1, 1);
    // The frame stands in under the same id, so ShowTemplateControls finds a widget either way.
    // The grid makes sizeBox the parent of the preview's widget, which is then deleted with the
    // dialog.
    QWidget* previewWidget = m_preview ? m_preview->Widget() : new QFrame(sizeBox);
    previewWidget->setObjectName(platform::ControlName(kPreview));
    previewWidget->setMinimumSize(160, 100);
    grid->addWidget(MakeField(sizeBox, kLeftDrop), 2, 0);
    grid->addWidget(MakeField(sizeBox, kLeftRun), 3, 1);
    grid->addWidget(previewWidget, 2, 1);
    grid->addWidget(MakeField(sizeBox, kRightRun), 3, 2);
    grid->addWidget(MakeField(sizeBox, kRightDrop), 2, 2);
    layout->addWidget(sizeBox);
    // textEdited fires for typing but not for setText, so numbers written by the program don't
    // start another round of edits.
    for (const CutField& field : kCutFields)
        connect(ControlOf<QLineEdit>(field.controlId), &QLineEdit::textEdited, this,
                [this, id = field.controlId] { OnEdited(id); });
    for (int id : {int(kWidth), int(kHeight)})
        connect(ControlOf<QLineEdit>(id), &QLineEdit::textEdited, this, [this, id] { OnEdited(id); });

    AddOkCancel(*this, *layout);

    ControlOf<QRadioButton>(kRectangle)->setChecked(true);
    ShowTemplateControls(false);
    // Needs the width and height set above: 4000 by 2600 gives runs of 1320 and drops of 858. The
    // preview and the fields are filled from the result.
    m_proportions.Start(m_values);
    UpdatePreview();
    WriteControls();
}

// Touches the controls alone; the cuts keep their values while hidden and are there again when the
// template is chosen.
void CDialogWallDefinition::ShowTemplateControls(bool show)
{
    for (int id : {int(kPreview), int(kLeftRun), int(kRightRun), int(kLeftDrop), int(kRightDrop)}) {
        platform::EnableControl(*this, id, show);
        platform::ShowControl(*this, id, show);
    }
}

void CDialogWallDefinition::OnShapeClicked(int shape)
{
    TakeTypedFields();
    m_values.shape = shape;
    ShowTemplateControls(shape == WallDefinition::kCutCorners);
}

void CDialogWallDefinition::TakeTypedFields()
{
    const std::pair<int, uint32_t*> fields[] = {
        {kWidth, &m_values.width}, {kHeight, &m_values.height}, {kLeftRun, &m_values.leftRun},
        {kRightRun, &m_values.rightRun}, {kLeftDrop, &m_values.leftDrop}, {kRightDrop, &m_values.rightDrop}};
    for (const auto& [id, member] : fields) {
        bool ok = false;
        // Fails on an empty field, a minus sign or "4 m"; the member then keeps its last good
        // number and no message appears. Ranges wait until OnOk.
        const uint32_t number = ControlOf<QLineEdit>(id)->text().trimmed().toUInt(&ok);
        if (ok)
            *member = number;
    }
}

// Taking the fields first puts the raw typed number into m_values. A new side then replaces its
// two cuts, computed from the shares, while a typed cut is limited before its share is taken. For
// a side, no entry of the cut table matches.
void CDialogWallDefinition::OnEdited(int controlId)
{
    TakeTypedFields();
    if (controlId == kWidth)
        m_proportions.WidthChanged(m_values);
    else if (controlId == kHeight)
        m_proportions.HeightChanged(m_values);
    for (const CutField& field : kCutFields)
        if (field.controlId == controlId)
            m_proportions.CutTyped(field.cut, m_values);
    UpdatePreview();
    // The field being typed in keeps its text, so that it can be emptied,
    // unless its number was cut to the limit.
    WriteControls(controlId);
    // Puts the limited number into the field that WriteControls left out: at width 4000 with a
    // right run of 1320, a left run typed as 5000 becomes 2680. An emptied field gives no number
    // and stays empty.
    for (const CutField& field : kCutFields) {
        bool ok = false;
        const uint32_t typed = ControlOf<QLineEdit>(controlId)->text().trimmed().toUInt(&ok);
        if (field.controlId == controlId && ok && typed != m_proportions.Length(field.cut, m_values))
            platform::PutWhole(*this, controlId, m_proportions.Length(field.cut, m_values));
    }
}

// The fields are taken before WriteControls overwrites all of them. The preview isn't updated,
// since the drag comes from it.
void CDialogWallDefinition::OnHandleDragged(WallCut cut, uint32_t length)
{
    TakeTypedFields();
    m_proportions.CutDragged(cut, length, m_values);
    WriteControls();
}

void CDialogWallDefinition::UpdatePreview()
{
    // All four arguments are floats, so the compiler can't catch a swap: they go from the left
    // drop over the two runs to the right drop.
    if (m_preview)
        m_preview->SetProportions(m_proportions.Ratio(WallCut::LeftDrop), m_proportions.Ratio(WallCut::LeftRun),
                                  m_proportions.Ratio(WallCut::RightRun), m_proportions.Ratio(WallCut::RightDrop));
}

// The default of 0 is no control's id, so a call without an argument writes all six fields.
void CDialogWallDefinition::WriteControls(int exceptControl)
{
    const std::pair<int, uint32_t> fields[] = {
        {kWidth, m_values.width}, {kHeight, m_values.height}, {kLeftRun, m_values.leftRun},
        {kRightRun, m_values.rightRun}, {kLeftDrop, m_values.leftDrop}, {kRightDrop, m_values.rightDrop}};
    for (const auto& [id, value] : fields)
        if (id != exceptControl)
            platform::PutWhole(*this, id, value);
}

bool CDialogWallDefinition::OnOk()
{
    // Reading into a copy leaves m_values as it was when a field is refused. The copy also carries
    // the shape, which no field holds.
    WallDefinitionValues read = m_values;
    platform::FieldReader reader(*this, Ui());
    reader.Unsigned(kWidth, read.width, 1, kMaxSide);
    reader.Unsigned(kHeight, read.height, 1, kMaxSide);
    reader.Unsigned(kLeftRun, read.leftRun, 0, kMaxSide);
    reader.Unsigned(kRightRun, read.rightRun, 0, kMaxSide);
    reader.Unsigned(kLeftDrop, read.leftDrop, 0, kMaxSide);
    reader.Unsigned(kRightDrop, read.rightDrop, 0, kMaxSide);
    if (!reader.ok())
        return false;
    m_values = read;
    return true;
}

bool AskWallDefinition(platform::UiServices& ui, int32_t width, int32_t height, WallDefinition& answer)
{
    // Declared before the dialog so that it is destroyed after it; the dialog keeps a plain
    // pointer to it.
    WallShapePreview preview;
    // Without the max, a width of -1 would turn into 4294967295.
    CDialogWallDefinition dialog(ui, uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)), &preview);
    // The dialog's constructor has already sent proportions to the still unconnected preview, so
    // this call is what first gives it the wall's size.
    preview.Connect(dialog);
    if (dialog.Run() != platform::kDialogOk)
        return false;
    const WallDefinitionValues& values = dialog.Values();
    // The casts fit, as OnOk lets nothing above kMaxSide through. The cuts are copied for every
    // shape, so a rectangle carries lengths too and only the shape tells it from a cut wall.
    answer.shape = values.shape;
    answer.width = int32_t(values.width);
    answer.height = int32_t(values.height);
    answer.leftCutX = int32_t(values.leftRun);
    answer.rightCutX = int32_t(values.rightRun);
    answer.leftCutY = int32_t(values.leftDrop);
    answer.rightCutY = int32_t(values.rightDrop);
    return true;
}
