/*
 * Edits the rows of tl_Type on the shared table dialog and adds the laying angle, the gap width
 * and the gap colour. The colour travels as one packed number between the swatch and the colour
 * chooser, but is stored as three columns, so ShowExtra joins the parts and TakeExtra splits them
 * again. A colour picked by the user stays in the swatch until TakeExtra puts it in a record.
 */
#include "CDialogType.h"

#include "CEditorState.h"
#include "CStaticColor.h"
#include "CatalogLists.h"
#include "CatalogValue.h"
#include "ui/UiServices.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

std::vector<CTableDialog::TextField> TypeFields()
{
    return CTableDialog::NameFields({"Type1", "Type2", "Type3", "Type4", "Type5"},
                                    {"Typ 1:*", "Typ 2:", "Typ 3:", "Typ 4:", "Typ 5:"},
                                    {1140, 1151, 1153, 1155, 1157}, {1142, 1152, 1154, 1156, 1158}, 623, 636);
}

} // namespace

CDialogType::CDialogType(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogType"), QStringLiteral("Správa typů"), QStringLiteral("tl_Type"),
                   1137, {1144, 1146, 1147, 1148}, TypeFields(), parent)
{
    Build();
}

int32_t CDialogType::LoadList(IdNameList& list)
{
    const int32_t result = LoadTypeList(Database(), State().viewingLanguage, State().typeList);
    list = State().typeList;
    return result;
}

void CDialogType::AddExtraControls(QVBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    m_angle = new QDoubleSpinBox(this);
    m_angle->setObjectName(ControlName(1225));
    // The spin boxes clamp what setValue gives them. A stored gap width of 150 is shown as 100,
    // and 100 is then what TakeExtra puts in the record.
    m_angle->setRange(0.0, 360.0);
    m_gapWidth = new QSpinBox(this);
    m_gapWidth->setObjectName(ControlName(1227));
    m_gapWidth->setRange(0, 100);
    m_gapColour = new CStaticColor(this);
    m_gapColour->setObjectName(ControlName(1229));
    auto* choose = new QPushButton(QStringLiteral("Barva spáry..."), this);
    choose->setObjectName(ControlName(1230));
    connect(choose, &QPushButton::clicked, this, &CDialogType::OnGapColour);
    row->addWidget(new QLabel(QStringLiteral("Úhel:"), this));
    row->addWidget(m_angle);
    row->addWidget(new QLabel(QStringLiteral("stupňů   Spára:"), this));
    row->addWidget(m_gapWidth);
    row->addWidget(new QLabel(QStringLiteral("mm"), this));
    row->addWidget(m_gapColour);
    row->addWidget(choose);
    layout.addLayout(row);
}

QStringList CDialogType::ExtraColumns() const
{
    // ShowExtra reads its values by position in this order: 0 angle, 1 gap width, 2 to 4 red,
    // green and blue. A column added or moved here needs the same change there.
    return {QStringLiteral("Angle"), QStringLiteral("GapWidth"), QStringLiteral("GapRed"), QStringLiteral("GapGreen"),
            QStringLiteral("GapBlue")};
}

void CDialogType::ShowExtra(const std::vector<QVariant>& values)
{
    // A position beyond the row yields a null QVariant, so an empty or short row is never read out
    // of bounds.
    const auto value = [&](size_t i) { return i < values.size() ? values[i] : QVariant(); };
    m_angle->setValue(DoubleValue(value(0)));
    m_gapWidth->setValue(LongValue(value(1)));
    // Red goes in the low byte, green in the next and blue in the third: red 255, green 128 and
    // blue 0 give 0x0080FF. The mask keeps a stored number above 255 from spilling into its
    // neighbour. An empty row shows white.
    m_gapColour->SetColour(values.empty() ? 0xFFFFFFu
                                          : static_cast<uint32_t>(LongValue(value(2)) & 0xFF)
                                                | static_cast<uint32_t>(LongValue(value(3)) & 0xFF) << 8
                                                | static_cast<uint32_t>(LongValue(value(4)) & 0xFF) << 16);
}

bool CDialogType::TakeExtra(CatalogRecord& record, bool)
{
    const uint32_t colour = m_gapColour->Colour();
    record.push_back({QStringLiteral("Angle"), m_angle->value()});
    record.push_back({QStringLiteral("GapWidth"), m_gapWidth->value()});
    record.push_back({QStringLiteral("GapRed"), static_cast<int>(colour & 0xFFu)});
    // The shift binds tighter than the mask, so this is (colour >> 8) & 0xFF: 0x0080FF gives green
    // 0x80, that is 128, undoing the packing in ShowExtra.
    record.push_back({QStringLiteral("GapGreen"), static_cast<int>(colour >> 8 & 0xFFu)});
    record.push_back({QStringLiteral("GapBlue"), static_cast<int>(colour >> 16 & 0xFFu)});
    return true;
}

void CDialogType::OnGapColour()
{
    // An empty optional means that no colour was chosen, and the swatch keeps the one it has.
    if (const std::optional<uint32_t> chosen = Ui().chooseColour(m_gapColour->Colour()))
        m_gapColour->SetColour(*chosen);
}
