/*
 * Lays out the summary's 13 columns and fills them from the summed tile records. The order of
 * cells in SummaryRow must follow the columns in EmptySummaryTable, since cells and captions are
 * matched by position alone.
 */
#include "SummaryTable.h"

#include "TableColumns.h"

#include "numbers/Cents.h"
#include "numbers/Rounding.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"

namespace {

// A width of 199.7 shows as 200 when rounded and as 199 when truncated.
int32_t ShownSize(float millimetres, SummarySize size)
{
    return size == SummarySize::Rounded ? RoundToInt(millimetres) : static_cast<int32_t>(millimetres);
}

} // namespace

ShownTable EmptySummaryTable()
{
    ShownTable summary;
    SetColumns(summary, {{0, 0, kLeft},
                         {kStrCount, 50, kRight},
                         {kStrKCount, 50, kRight},
                         {kStrCutCount, 50, kRight},
                         {kStrTile, 150, kLeft},
                         {kStrWidth, 70, kRight},
                         {kStrHeight, 70, kRight},
                         {kStrManufacturer, 150, kLeft},
                         {kStrSupplyNumber, 130, kLeft},
                         {kStrTilePrice, 90, kRight},
                         {kStrPrice, 70, kRight},
                         {kStrKPrice, 70, kRight},
                         {kStrCurrency, 50, kLeft}});
    return summary;
}

// The unit price is formatted as the price of one piece, while the two totals come from the record
// already summed in cents and are not multiplied again here.
QStringList SummaryRow(const CTileCount& record, SummarySize size)
{
    return {QString(),
            QString::number(record.count),
            QString::number(record.kCount),
            QString::number(record.cutCount),
            record.title,
            QString::number(ShownSize(record.width, size)),
            QString::number(ShownSize(record.height, size)),
            record.brandFullName,
            record.supplyNumber,
            platform::PiecesPriceText(1, record.unitPrice),
            platform::FormatCents(record.countPriceCents),
            platform::FormatCents(record.kPriceCents),
            record.currency};
}

void AppendSummaryRows(ShownTable& summary, const CTileCountList& sums, SummarySize size)
{
    for (const auto& record : sums.Records()) {
        // Rows are appended to those already in the table, so a fresh summary must start from
        // EmptySummaryTable.
        if (record->count > 0)
            summary.rows << SummaryRow(*record, size);
    }
}
