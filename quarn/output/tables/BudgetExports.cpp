/*
 * Turns a finished budget or list of missing tiles into CSV lines or workbook sheets and hands
 * them to the CSV or workbook writer. The exports to a given path and those through a save dialog
 * use the same line and sheet builders, so both roads give the same content. Cells are picked by
 * column number: 0 to 15 of the detailed table, 1 to 12 of the summary, 0 to 12 of the missing
 * tiles. A column added or moved where a table is built must therefore be followed here, in the
 * ranges and in the workbook captions.
 */
#include "BudgetExports.h"

#include "QuotedCsv.h"
#include "TableStrings.h"

#include "TableWorkbook.h"

#include "filewrite/OutputFiles.h"
#include "files/RegularFile.h"

#include "strings/ResStrings.h"
#include "text/BrandLink.h"
#include "text/CBrandLinkList.h"
#include "ui/UiServices.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace {

using platform::LoadStr;

// Each of the first four ids names a message box and is also the string id of its text, see
// ShowNotSaved.
enum : uint32_t {
    kStrCannotCreateFile = 25,
    kStrCannotOverwrite = 26,
    kStrBudgetNotSaved = 27,
    kStrMissingTilesNotSaved = 34,
    kStrBudgetSaveTitle = 253,
    kStrMissingTilesSaveTitle = 255,
    kStrCsvFilter = 351,
    kStrWorkbookFilter = 352,
};

// Stands as a line of one cell between the blocks of a CSV; the workbooks use separate sheets
// instead.
const QString kSeparatorLine = QStringLiteral("-");

// Cells go out whole, however long.
QString Cell(const QStringList& row, int column)
{
    // Only the upper end is checked, so column must not be negative. A row that is too short gives
    // empty cells.
    return column < row.size() ? row[column] : QString();
}

// Both ends are included: 1 to 12 gives 12 cells. The result has that length even for a shorter
// row, which keeps later cells under their captions.
QStringList Cells(const QStringList& row, int first, int last)
{
    QStringList cells;
    for (int column = first; column <= last; ++column)
        cells << Cell(row, column);
    return cells;
}

// Sheet columns: the captions the string table keeps in brackets for names
// with a space.
QStringList Columns(std::initializer_list<uint32_t> ids)
{
    // Both brackets must be there to be cut: "[Tile price]" has 12 characters, and the 10 from
    // index 1 on are kept. A caption with one bracket stays as it is.
    QStringList columns = TableTexts(ids);
    for (QString& column : columns) {
        if (column.startsWith(QLatin1Char('[')) && column.endsWith(QLatin1Char(']')))
            column = column.mid(1, column.size() - 2);
    }
    return columns;
}

// The pointers are borrowed from budget.brands, so that list must outlive the result and stay
// unchanged meanwhile. A null list or a section switched off gives no brands.
QList<const BrandLink*> BrandsOf(const BudgetExport& budget)
{
    QList<const BrandLink*> brands;
    if (budget.brandSection && budget.brands) {
        for (int n = 0; n < budget.brands->GetCount(); ++n)
            brands << budget.brands->GetAt(n);
    }
    return brands;
}

// The header block and the summary are always written; the detailed block and the makers' block
// depend on their flags. A flagged block without rows still gets its captions.
QList<QStringList> BudgetCsvLines(const BudgetExport& budget)
{
    QList<QStringList> lines;
    lines << TableTexts({kStrProject, kStrDate, kStrCompany, kStrNote});
    lines << QStringList{budget.projectText, budget.date, budget.company, budget.note};
    lines << QStringList{kSeparatorLine};
    if (budget.detailedTable) {
        lines << budget.detailed.captions;
        for (const QStringList& row : budget.detailed.rows)
            lines << Cells(row, 0, 15);
        lines << QStringList{kSeparatorLine};
    }
    // Skips the hidden column 0, as the cells below do; the two ranges must stay equal or the
    // captions shift against the values.
    lines << budget.summary.captions.mid(1, 12);
    for (const QStringList& row : budget.summary.rows)
        lines << Cells(row, 1, 12);
    if (budget.brandSection) {
        lines << QStringList{kSeparatorLine};
        lines << TableTexts({kStrManufacturer, kStrBrand, kStrInternet});
        for (const BrandLink* brand : BrandsOf(budget))
            lines << QStringList{brand->fullName, brand->shortName, brand->webAddress};
    }
    return lines;
}

// Unlike the budget, this header has no note. The 13 cells of a row match the columns set in
// BuildMissingTileTable.
QList<QStringList> MissingTilesCsvLines(const MissingTilesExport& tiles)
{
    QList<QStringList> lines;
    lines << TableTexts({kStrProject, kStrDate, kStrCompany});
    lines << QStringList{tiles.projectText, tiles.date, tiles.company};
    lines << QStringList{kSeparatorLine};
    lines << tiles.tiles.captions;
    for (const QStringList& row : tiles.tiles.rows)
        lines << Cells(row, 0, 12);
    return lines;
}

// The header values go on the first record of a sheet only.
QStringList FirstRecordColumns(int row, const QString& project, const QString& date, const QString& company)
{
    // The blanks keep the place of the three header columns, so that the table's own cells begin
    // in the fourth column on every row.
    return row == 0 ? QStringList{project, date, company} : QStringList{QString(), QString(), QString()};
}

// The captions must match the joined rows in number and order: 3 header cells and 12 summary cells
// make 15 columns, 3 and 16 detailed cells make 19. The workbook writer drops cells beyond the
// last caption, so a caption left out here loses the end of each row.
QList<WorkbookSheet> BudgetSheets(const BudgetExport& budget)
{
    WorkbookSheet summary{LoadStr(kStrSummarySheet),
                          Columns({kStrProject, kStrDate, kStrCompany, kStrCount, kStrKCountColumn,
                                   kStrCutCountColumn, kStrTile, kStrWidthColumn, kStrHeightColumn,
                                   kStrManufacturer, kStrSupplyNumberColumn, kStrTilePriceColumn, kStrPrice,
                                   kStrKPriceColumn, kStrCurrency}),
                          {}};
    for (int r = 0; r < budget.summary.rows.size(); ++r) {
        summary.rows << FirstRecordColumns(r, budget.projectText, budget.date, budget.company) +
                            Cells(budget.summary.rows[r], 1, 12);
    }
    WorkbookSheet detailed{LoadStr(kStrBudgetSheet),
                           Columns({kStrProject, kStrDate, kStrCompany, kStrArea, kStrType, kStrSurfaceColumn,
                                    kStrTile, kStrSerie, kStrFamily, kStrBrand, kStrManufacturer,
                                    kStrSupplyNumberColumn, kStrCount, kStrKCountColumn, kStrCutCountColumn,
                                    kStrTilePriceColumn, kStrPrice, kStrKPriceColumn, kStrCurrency}),
                           {}};
    for (int r = 0; r < budget.detailed.rows.size(); ++r) {
        detailed.rows << FirstRecordColumns(r, budget.projectText, budget.date, budget.company) +
                             Cells(budget.detailed.rows[r], 0, 15);
    }
    // This sheet carries the header values even when the tables have no rows, and is the only one
    // with the note.
    WorkbookSheet info{LoadStr(kStrInfoSheet), Columns({kStrProject, kStrDate, kStrCompany, kStrNote}),
                       {{budget.projectText, budget.date, budget.company, budget.note}}};
    // The sheets appear in the workbook in the order they are added here.
    QList<WorkbookSheet> sheets{summary};
    if (budget.detailedTable)
        sheets << detailed;
    sheets << info;
    if (budget.brandSection) {
        WorkbookSheet internet{LoadStr(kStrInternet), Columns({kStrManufacturer, kStrBrand, kStrInternet}), {}};
        for (const BrandLink* brand : BrandsOf(budget))
            internet.rows << QStringList{brand->fullName, brand->shortName, brand->webAddress};
        sheets << internet;
    }
    return sheets;
}

// Each row is 3 header cells and 13 table cells, for 16 captions. Without rows the sheet has its
// captions only, since the header values travel on the first record.
QList<WorkbookSheet> MissingTilesSheets(const MissingTilesExport& tiles)
{
    WorkbookSheet sheet{LoadStr(kStrMissingTilesSheet),
                        Columns({kStrProject, kStrDate, kStrCompany, kStrId, kStrTile, kStrSupplyNumberColumn,
                                 kStrWidthColumn, kStrHeightColumn, kStrSerie, kStrFamily, kStrBrand,
                                 kStrManufacturer, kStrDatabase, kStrUsage, kStrUsageIdColumn, kStrReason}),
                        {}};
    for (int r = 0; r < tiles.tiles.rows.size(); ++r) {
        sheet.rows << FirstRecordColumns(r, tiles.projectText, tiles.date, tiles.company) +
                          Cells(tiles.tiles.rows[r], 0, 12);
    }
    return {sheet};
}

// The export's own message, then the file and why it was not written.
void ShowNotSaved(platform::UiServices& ui, uint32_t id, const QString& why)
{
    ui.messageBox(id, LoadStr(id) + QStringLiteral("\n\n") + why, platform::MessageIcon::Exclamation);
}

// The file and why what lies at path may not be replaced: a folder, a pipe,
// a socket or a device where its links lead, or a file the user may not
// write; none when it may (or nothing is there: the write tells why it
// fails, a loop of links too).
std::optional<QString> WhyNotOverwritten(const QString& path)
{
    // Write permission is asked for explicitly, because putting a finished file in place of an old
    // one need not open the old one for writing.
    switch (const platform::FileKind kind = platform::KindOfFile(path)) {
    case platform::FileKind::Missing: return std::nullopt;
    case platform::FileKind::Regular:
        return QFileInfo(path).isWritable() ? std::nullopt : std::optional(FileNotSavedText(path, EACCES));
    default: return FileNotSavedText(path, platform::ErrorOfKind(kind), kind);
    }
}

// The filter and the failure message are common to both CSV exports; only the title differs. An
// empty path means that the dialog was cancelled.
void SaveCsv(platform::UiServices& ui, uint32_t titleId, const QList<QStringList>& lines)
{
    const QString path = ui.saveFileName({LoadStr(titleId), LoadStr(kStrCsvFilter), {}, {}, QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    QString why;
    if (!WriteQuotedCsv(path, lines, &why))
        ShowNotSaved(ui, kStrCannotCreateFile, why);
}

// failureId is used only when the write itself fails; a target that may not be replaced gets the
// common overwrite message, and nothing is written.
void SaveWorkbook(platform::UiServices& ui, uint32_t titleId, uint32_t failureId, const QList<WorkbookSheet>& sheets)
{
    const QString path =
        ui.saveFileName({LoadStr(titleId), LoadStr(kStrWorkbookFilter), {}, {}, QStringLiteral("xlsx")});
    if (path.isEmpty())
        return;
    // The new workbook replaces the old one whole once it is complete; a
    // failed write leaves the old one as it was. What is no file the user may
    // overwrite is not replaced at all, and the box says what it is.
    if (const std::optional<QString> why = WhyNotOverwritten(path)) {
        ShowNotSaved(ui, kStrCannotOverwrite, *why);
        return;
    }
    QString why;
    if (!WriteTableWorkbook(path, sheets, &why))
        ShowNotSaved(ui, failureId, why);
}

} // namespace

// An invalid QDate gives 0 for day, month and year, so without the first branch it would read
// "0.0.0".
QString ExportDateText(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("-1.-1.-1");
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// No dialog or message here: the caller supplies the path and learns of a failure from the result
// and, when error is not null, its text.
bool WriteBudgetCsv(const QString& path, const BudgetExport& budget, QString* error)
{
    return WriteQuotedCsv(path, BudgetCsvLines(budget), error);
}

// Goes straight to the writer, without the WhyNotOverwritten check that SaveWorkbook makes first.
bool WriteBudgetWorkbook(const QString& path, const BudgetExport& budget, QString* error)
{
    return WriteTableWorkbook(path, BudgetSheets(budget), error);
}

bool WriteMissingTilesCsv(const QString& path, const MissingTilesExport& tiles, QString* error)
{
    return WriteQuotedCsv(path, MissingTilesCsvLines(tiles), error);
}

bool WriteMissingTilesWorkbook(const QString& path, const MissingTilesExport& tiles, QString* error)
{
    return WriteTableWorkbook(path, MissingTilesSheets(tiles), error);
}

// The lines are built before the dialog opens, so they are made even when the user then cancels.
void SaveBudgetCsv(platform::UiServices& ui, const BudgetExport& budget)
{
    SaveCsv(ui, kStrBudgetSaveTitle, BudgetCsvLines(budget));
}

void SaveBudgetWorkbook(platform::UiServices& ui, const BudgetExport& budget)
{
    SaveWorkbook(ui, kStrBudgetSaveTitle, kStrBudgetNotSaved, BudgetSheets(budget));
}

void SaveMissingTilesCsv(platform::UiServices& ui, const MissingTilesExport& tiles)
{
    SaveCsv(ui, kStrMissingTilesSaveTitle, MissingTilesCsvLines(tiles));
}

void SaveMissingTilesWorkbook(platform::UiServices& ui, const MissingTilesExport& tiles)
{
    SaveWorkbook(ui, kStrMissingTilesSaveTitle, kStrMissingTilesNotSaved, MissingTilesSheets(tiles));
}
