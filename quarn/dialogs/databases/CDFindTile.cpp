/*
 * Offers the distinct tiles of the active area in a table and hands back the chosen one as a
 * FoundTile. The constructor adds one row per entry of m_candidates in the same order, so a row
 * number is also an index into that vector. Selecting a row rebuilds m_result from the cell texts,
 * while a double click goes back to the tile itself to ask for its trim. With a single candidate
 * the constructor sets the result, and Choose then answers without running the dialog.
 */
#include "CDFindTile.h"

#include "DialogLayout.h"
#include "FindTileCandidates.h"
#include "tilepanel/CDialogTileProperties.h"

#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "tile/CAreaTile.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// kColumns and the cells array in the constructor are filled by position, so a column added or
// moved here must be moved in both.
enum Column {
    kColumnName, kColumnWidth, kColumnHeight, kColumnNumber, kColumnDatabase, kColumnManufacturer, kColumnBrand,
    kColumnFamily, kColumnSerie, kColumnIndex, kColumnCount
};

struct ColumnHeading
{
    uint32_t stringId; // 0: the text below
    const char* text;
    int width;
};
constexpr ColumnHeading kColumns[kColumnCount] = {
    {1012, "", 100}, {1032, "", 30},  {1034, "", 30},  {1024, "", 50},  {1016, "", 100},
    {1019, "", 100}, {1015, "", 100}, {1014, "", 100}, {1013, "", 100}, {0, "DB Index", 0}};

FoundTile ResultOf(const CAreaTile& tile)
{
    return {tile.title, tile.supplyNumber, tile.databaseNumber, tile.brand, tile.family, tile.serie,
            int32_t(tile.width), int32_t(tile.height)};
}

} // namespace

CDFindTile::CDFindTile(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDFindTile"), QStringLiteral("Vyberte dlaždici, kterou chcete najít v katalogu"),
                   parent),
      m_doc(document)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QTableWidget(0, kColumnCount, this);
    m_list->setObjectName(platform::ControlName(kList));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    for (int column = 0; column < kColumnCount; ++column) {
        const ColumnHeading& heading = kColumns[column];
        auto* item = new QTableWidgetItem(heading.stringId ? platform::LoadStr(heading.stringId)
                                                           : QString::fromLatin1(heading.text));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_list->setHorizontalHeaderItem(column, item);
        m_list->setColumnWidth(column, heading.width);
    }
    // Hidden but needed: OnItemChanged reads the database number back from this column.
    m_list->setColumnHidden(kColumnIndex, true);
    layout->addWidget(m_list);
    AddOkCancel(*this, *layout);
    auto* find = ControlOf<QPushButton>(kFind);
    find->setText(QStringLiteral("Najít"));
    find->setEnabled(false);

    const ProjectContent& project = std::as_const(m_doc).Project();
    m_candidates = FindTileCandidates(project.tileAreas.activeArea, project.patterns);
    for (const CAreaTile* tile : m_candidates) {
        // A tile whose number has no database in the project still gets its row, with an empty
        // file name.
        const CTileDatabase* database = m_doc.TileDatabases().Database(tile->databaseNumber);
        const QString cells[kColumnCount] = {
            tile->title, QString::number(int32_t(tile->width)), QString::number(int32_t(tile->height)),
            tile->supplyNumber, database ? database->fileName : QString(), tile->brandFull, tile->brand,
            tile->family, tile->serie, QString::number(tile->databaseNumber)};
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        for (int column = 0; column < kColumnCount; ++column)
            m_list->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    if (m_candidates.size() == 1) {
        m_result = ResultOf(*m_candidates.front());
        m_takenAtOnce = true;
    }
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CDFindTile::OnItemChanged);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CDFindTile::OnDoubleClick);
}

int CDFindTile::Choose()
{
    // Callers must come through here: Run would show the dialog even when the only tile is already
    // taken.
    return m_takenAtOnce ? platform::kDialogOk : Run();
}

int32_t CDFindTile::RowCount() const
{
    return m_list->rowCount();
}

int32_t CDFindTile::SelectedRow() const
{
    // With whole rows and single selection there is at most one range, and its top row is the
    // selected row.
    const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

bool CDFindTile::setFieldValue(const QString& field, const QVariant& value)
{
    if (field != platform::ControlName(kList))
        return CFieldDialog::setFieldValue(field, value);
    bool ok = false;
    const int row = value.toInt(&ok);
    // With 3 rows, -1 to 2 are accepted; 3 or a text that is no number returns false and leaves
    // the selection alone.
    if (!ok || row < -1 || row >= m_list->rowCount())
        return false;
    if (row < 0)
        m_list->clearSelection();
    else
        m_list->selectRow(row);
    return true;
}

void CDFindTile::OnItemChanged()
{
    const int32_t row = SelectedRow();
    // Clearing the selection disables the button but leaves the former tile in m_result.
    ControlOf<QPushButton>(kFind)->setEnabled(row >= 0);
    if (row < 0)
        return;
    const auto cell = [this, row](int column) { return m_list->item(row, column)->text(); };
    // By position again, in the field order of FoundTile. The numbers survive the way through text
    // because the cells hold whole numbers.
    m_result = {cell(kColumnName),   cell(kColumnNumber),       cell(kColumnIndex).toInt(),
                cell(kColumnBrand),  cell(kColumnFamily),       cell(kColumnSerie),
                cell(kColumnWidth).toInt(), cell(kColumnHeight).toInt()};
}

void CDFindTile::OnDoubleClick()
{
    const int32_t row = SelectedRow();
    if (row < 0)
        return;
    const CTileArea* area = std::as_const(m_doc).Project().tileAreas.activeArea;
    if (!area)
        return;
    // Valid as long as the table keeps the order in which the constructor filled it; sorting the
    // rows would pair them with other tiles.
    const CAreaTile& tile = *m_candidates[size_t(row)];
    const float coefficient = CDialogTileProperties::AskTrim(Ui(), m_doc, tile, this);
    // The last argument is true until a change has been recorded. Two changed tiles pass true,
    // then false, and so share one undo step.
    if (m_doc.SetAreaTileTrim(*area, tile, coefficient, !m_trimRecorded))
        m_trimRecorded = true;
}
