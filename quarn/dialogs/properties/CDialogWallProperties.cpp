/*
 * Shows the size and colour of the finished wall, or of the laying workspace with the default wall
 * colour when no wall is finished. The constructor picks the source, remembers the starting values
 * and decides which controls can be used. OnOk checks the sides, notes whether anything changed
 * and hands the colour to the document; the sides stay in the dialog's members.
 */
#include "CDialogWallProperties.h"

#include "CColorStatic.h"
#include "DialogLayout.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

CDialogWallProperties::CDialogWallProperties(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogWallProperties"), QStringLiteral("Vlastnosti stěny"), parent),
      m_document(document), m_wall(document.FinishedWall())
{
    bool editable = false;
    if (m_wall) {
        // The sides are those of the bounding rectangle, so a slanted wall shows its full extent.
        m_width = uint32_t(m_wall->Bounds().width());
        m_height = uint32_t(m_wall->Bounds().height());
        m_colour = m_wall->color;
        // The sides can be edited only on a finished wall, outside host macro mode and without a
        // linked host.
        editable = !document.IsHostMacroMode() && !std::as_const(document).Host().Binding().linked;
    } else {
        const QSize workspace = document.LayingWorkspaceSize();
        m_width = uint32_t(workspace.width());
        m_height = uint32_t(workspace.height());
        m_colour = std::as_const(document).Settings().paveSettings.wallColor;
    }
    m_initialWidth = m_width;
    m_initialHeight = m_height;
    m_initialColour = m_colour;

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Šířka (hraniční obdélník):"), this), 0, 0);
    grid->addWidget(MakeField(this, kWidth), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Výška (hraniční obdélník):"), this), 1, 0);
    grid->addWidget(MakeField(this, kHeight), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);
    m_swatch = MakeSwatch(this, kSwatch, m_colour);
    grid->addWidget(m_swatch, 2, 0);
    auto* colour = new QPushButton(QStringLiteral("Barva..."), this);
    colour->setObjectName(platform::ControlName(kColour));
    // Keeps Return in a size field from opening the colour choice.
    colour->setAutoDefault(false);
    grid->addWidget(colour, 2, 1);
    layout->addLayout(grid);
    AddOkCancel(*this, *layout);
    connect(colour, &QPushButton::clicked, this, [this] { ChooseColourInto(Ui(), m_colour, *m_swatch); });

    platform::EnableControl(*this, kWidth, editable);
    platform::EnableControl(*this, kHeight, editable);
    // Without a wall the colour stays editable although the sides are locked, because it is then
    // the default colour that is set.
    platform::EnableControl(*this, kColour, editable || !m_wall);
    platform::PutWhole(*this, kWidth, m_width);
    platform::PutWhole(*this, kHeight, m_height);
}

bool CDialogWallProperties::OnOk()
{
    // Read into locals first: if one side is outside 1 to kMaxSide, both members keep their old
    // values.
    uint32_t width = m_width;
    uint32_t height = m_height;
    platform::FieldReader reader(*this, Ui());
    reader.Unsigned(kWidth, width, 1, kMaxSide);
    reader.Unsigned(kHeight, height, 1, kMaxSide);
    if (!reader.ok())
        return false;
    m_width = width;
    m_height = height;
    if (m_wall) {
        m_changed = m_colour != m_initialColour || m_width != m_initialWidth || m_height != m_initialHeight;
        m_document.SetWallColour(m_colour);
    } else {
        // Compared before the call below, while the setting still holds the old colour. The sides
        // are left out, since they are locked without a wall.
        m_changed = m_colour != std::as_const(m_document).Settings().paveSettings.wallColor;
        m_document.SetDefaultWallColour(m_colour);
    }
    return true;
}
