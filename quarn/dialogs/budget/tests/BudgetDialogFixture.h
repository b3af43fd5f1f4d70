#pragma once
// A project document with areas laid with whole 100 × 100 tiles, the
// program's texts, a print settings dialog and a print dialog that answer
// with a PDF, for the budget dialogs.
#include "budget/BudgetDialogContext.h"
#include "budget/ITablePrintSettings.h"

#include "counts/tests/LaidAreasFixture.h"
#include "doc/tests/DocumentTestSupport.h"
#include "tables/tests/ProgramTexts.h"
#include "tables/tests/Utf16File.h"

#include "IPrinterChoice.h"
#include "tests/PdfPrinterChoice.h"
#include "dialogs/FieldExchange.h"
#include "doc/DocumentSetUp.h"

#include <QPrinter>
#include <QProcess>
#include <QTableWidget>

#include <utility>

#include <gtest/gtest.h>

// Answers the print settings with the options given, or cancels; notes
// what it was shown.
class ScriptedPrintSettings final : public ITablePrintSettings
{
public:
    bool Ask(const QString& caption, bool showTableKind, TablePrintOptions& options) override
    {
        captions << caption;
        tableKindShown << showTableKind;
        if (!confirm)
            return false;
        options = answer;
        return true;
    }

    bool confirm = true;
    TablePrintOptions answer;
    QStringList captions;
    QList<bool> tableKindShown;
};

// What an independent reader finds in the files the dialogs write.
namespace budget_files {

// The output of a python3 script over the file.
inline QString RunPython(const QString& script, const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("<failed> ") + QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace budget_files

class BudgetDialogFixture : public ::testing::Test
{
protected:
    BudgetDialogFixture()
    {
        EXPECT_TRUE(f.document->OnNewDocument());
        f.document->SetPathName(QStringLiteral("/projekty/koupelna.xml"));
        f.document->SetTitle(QStringLiteral("koupelna"));
        f.document->ChangeSettings([&](CQuarnSettings& settings) {
            settings.userInfo.company = QStringLiteral("Obklady s.r.o.");
        });
    }
    ~BudgetDialogFixture() override { f.document.reset(); }

    BudgetDialogContext Context(bool printerAvailable = true)
    {
        return BudgetContextOf(*f.document, printers, printSettings, printerAvailable);
    }

    // A rectangle of whole tiles of the one tile, below the one before.
    CRectTileArea* AddArea(int32_t columns, int32_t rows, const char* tile = "Bílá", float price = 2.5f)
    {
        CRectTileArea* area = MakeLaidRectangle(*f.document, m_nextTop, columns, rows, CTileArea::kOneTile);
        area->SetPrimaryTile(*MakeTile(*f.document, {tile, price}));
        DocumentSetUp(*f.document).AddTileArea(area, false, false);
        return area;
    }

    QString Path(const char* name) const { return f.FilePath(QString::fromUtf8(name)); }

    // The CSV and the workbook a budget dialog saves: <stem>.csv and
    // <stem>.xlsx in the test's folder, answered in that order to the next
    // two file boxes.
    struct BudgetFiles
    {
        QString csv;
        QString workbook;
    };
    BudgetFiles AnswerBudgetFiles(const QString& stem)
    {
        BudgetFiles files{f.FilePath(stem + QStringLiteral(".csv")), f.FilePath(stem + QStringLiteral(".xlsx"))};
        f.ui.answerPath(files.csv);
        f.ui.answerPath(files.workbook);
        return files;
    }

    // The cells a list shows, row by row.
    static QList<QStringList> Shown(const QWidget& dialog, int listId)
    {
        QList<QStringList> rows;
        const auto* list = dialog.findChild<QTableWidget*>(platform::ControlName(listId));
        if (!list)
            return rows;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << (list->item(r, c) ? list->item(r, c)->text() : QString());
            rows << cells;
        }
        return rows;
    }

    DocumentFixture f;
    ProgramTexts texts;
    ScriptedPrintSettings printSettings;
    PdfPrinterChoice printers{f.FilePath(QStringLiteral("tisk.pdf"))};

private:
    int32_t m_nextTop = 20;
};
