#include "TableWorkbook.h"

#include "filewrite/OutputFiles.h"

#include "files/FileMadeAside.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <optional>

namespace {

// The workbook writer keeps no more than this many characters in a cell.
constexpr int kMaxCellLength = 32767;

bool WriteSheet(lxw_workbook* workbook, const WorkbookSheet& sheet, QString* error)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
    if (!worksheet) {
        *error = QStringLiteral("Sheet \"%1\" cannot be added.").arg(sheet.name);
        return false;
    }
    auto write = [&](lxw_row_t row, lxw_col_t column, const QString& text) {
        const lxw_error result =
            worksheet_write_string(worksheet, row, column, text.left(kMaxCellLength).toUtf8().constData(), nullptr);
        if (result != LXW_NO_ERROR)
            *error = QString::fromUtf8(lxw_strerror(result));
        return result == LXW_NO_ERROR;
    };
    for (int c = 0; c < sheet.columns.size(); ++c) {
        if (!write(0, lxw_col_t(c), sheet.columns[c]))
            return false;
    }
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& cells = sheet.rows[r];
        for (int c = 0; c < cells.size() && c < sheet.columns.size(); ++c) {
            // An empty cell stays blank, as a value never set.
            if (!cells[c].isEmpty() && !write(lxw_row_t(r + 1), lxw_col_t(c), cells[c]))
                return false;
        }
    }
    return true;
}

} // namespace

bool WriteTableWorkbook(const QString& path, const QList<WorkbookSheet>& sheets, QString* error)
{
    // The writer creates its file itself; it is built aside and then put in
    // place as a whole. What stops it there is told as a failure of the
    // target, with the system's error when it left one.
    const auto fail = [&path, error](const QString& writersWords) {
        const int code = errno != 0 ? errno : EIO;
        qWarning().noquote() << path << writersWords;
        if (error)
            *error = FileNotSavedText(path, code);
        return false;
    };
    errno = 0;
    // Beside the target and named as its temporary files are, so that
    // what a killed export left goes with the next write of the target.
    const platform::FileMadeAside aside(path);
    if (aside.Path().isEmpty()) {
        qWarning().noquote() << path << "No file can be made beside the workbook.";
        if (error)
            *error = FileNotSavedText(path, aside.FailureCode(), aside.FailedKind());
        return false;
    }
    const QString built = aside.Path();
    lxw_workbook* workbook = workbook_new(QFile::encodeName(built).constData());
    if (!workbook)
        return fail(QStringLiteral("The workbook cannot be created."));
    QString writersWords;
    bool written = true;
    for (const WorkbookSheet& sheet : sheets) {
        if (!WriteSheet(workbook, sheet, &writersWords)) {
            written = false;
            break;
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (!written)
        return fail(writersWords);
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    const std::optional<QString> refusal = MoveOutputFile(built, path);
    if (refusal && error)
        *error = *refusal;
    return !refusal;
}
