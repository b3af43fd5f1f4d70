/*
 * Lets the user pick one of sixteen places round a tile, with radio buttons in a ring and a drawn
 * preview in the middle. A position number ties the parts together: it is the index in
 * kPositionControls, the button's id in the group and the value given to the canvas. It comes from
 * the document's view state on opening and goes back there on OK.
 */
#include "CDTileInsert.h"

#include "CTilePlaceCanvas.h"
#include "DialogLayout.h"
#include "ViewDrawingObjects.h"

#include "doc/CQuarnDoc.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>

#include <utility>

CDTileInsert::CDTileInsert(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDTileInsert"), QStringLiteral("Umístění dlaždice"), parent),
      m_document(document), m_drawing(std::make_unique<ViewDrawingObjects>(std::as_const(document).Settings().colors))
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    std::vector<std::pair<int, QString>> radios;
    // The order of the table decides the numbering, so button(position) below finds the control
    // listed at that index.
    for (int id : kPositionControls)
        radios.emplace_back(id, QString());
    m_positions = MakeRadioGroup(this, radios);
    for (int position = 0; position < int(kPositionControls.size()); ++position) {
        const auto [row, column] = GridPlace(position);
        grid->addWidget(m_positions->button(position), row, column, Qt::AlignCenter);
    }
    m_preview = new CTilePlaceCanvas(*m_drawing, this);
    m_preview->setObjectName(platform::ControlName(kPreview));
    m_preview->setMinimumSize(3 * CTilePlaceCanvas::kCellSide, 3 * CTilePlaceCanvas::kCellSide);
    // Rows and columns 1 to 3 are the part of the grid that the ring leaves free.
    grid->addWidget(m_preview, 1, 1, 3, 3);
    layout->addLayout(grid);
    AddOkCancel(*this, *layout);

    // A stored step outside 0 to 15 would have no button; 20, for example, becomes 15.
    const int start =
        std::clamp(std::as_const(document).ViewState().placementStep, 0, int(kPositionControls.size()) - 1);
    m_positions->button(start)->setChecked(true);
    // The layout has not run yet, so the minimum size serves as the drawing area.
    m_preview->SetBounds(QRect(QPoint(0, 0), m_preview->minimumSize()));
    m_preview->SetPlacement(start);
    // idClicked reports user clicks only, hence the separate SetPlacement for the start position
    // above.
    connect(m_positions, &QButtonGroup::idClicked, this, [this](int position) {
        m_preview->SetPlacement(position);
        m_preview->update();
    });
}

// Defined here because the header only declares ViewDrawingObjects, and unique_ptr needs the full
// type to delete it.
CDTileInsert::~CDTileInsert() = default;

int CDTileInsert::Position() const { return m_positions->checkedId(); }

std::pair<int, int> CDTileInsert::GridPlace(int position)
{
    // Clockwise round the 5 × 5 ring: the top row, the right column, the
    // bottom row backwards, the left column upwards.
    if (position < 4)
        return {0, position};
    // Each side leaves its last corner to the next one: 3 is (0, 3), 4 is (0, 4), 8 is (4, 4), 12
    // is (4, 0) and 15 is (1, 0).
    if (position < 8)
        return {position - 4, 4};
    if (position < 12)
        return {4, 12 - position};
    return {16 - position, 0};
}

bool CDTileInsert::OnOk()
{
    // checkedId gives -1 when no button is checked; the stored step then stays.
    if (Position() >= 0)
        m_document.ChangeViewState([this](DocumentViewState& view) { view.placementStep = Position(); });
    return true;
}
