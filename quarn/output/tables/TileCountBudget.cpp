/*
 * Turns counted tiles into summary rows in one pass, collecting the brand of each shown record.
 */
#include "TileCountBudget.h"

#include "SummaryTable.h"

#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "text/CBrandLinkList.h"

ShownTable BuildTileCountBudget(const CTileCountList* counts, CBrandLinkList& brands)
{
    ShownTable table = EmptySummaryTable();
    if (!counts)
        return table;
    for (const auto& record : counts->Records()) {
        // Skipped before the brand is added, so a record without a row leaves no brand.
        if (record->count <= 0)
            continue;
        brands.AddBrandFrom(record->databaseName, record->brand, record->brandFullName);
        table.rows << SummaryRow(*record, SummarySize::Truncated);
    }
    return table;
}
