// The printing road through the running program: the application's print
// setup, then the project printed from the design view into a PDF file.
#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "CommandIds.h"
#include "ReaderOutput.h"
#include "ShellTestSupport.h"
#include "doc/CQuarnDoc.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PrintRoad, ThePrintSetupTurnsThePageAndTheHeaderNamesCompanyTitleAndDate)
{
    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::copy(BuildBundlePath(), programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    // The folders, UI services and launcher are declared before the application and therefore
    // outlive it.
    CQuarnApp app(ui, launcher, programFolder.path(), runtime.path());
    app.SetSplashDelay(0);
    ASSERT_TRUE(app.InitInstance({}));
    // The application hands out its document through a link object; the CQuarnDoc with settings
    // and title sits behind it.
    auto* link = dynamic_cast<CProjectDocumentLink*>(app.Document());
    ASSERT_NE(link, nullptr);
    CQuarnDoc& document = *link->Document();
    document.ChangeSettings([](CQuarnSettings& settings) { settings.userInfo.company = QStringLiteral("Firma"); });
    document.SetTitle(QStringLiteral("Koupelna"));

    // Landscape is chosen only here. The later print dialog is answered with nothing but an output
    // file, so the page can lie across only if the setup is kept between the two commands.
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("Orientation"), QStringLiteral("Landscape")}},
                    QStringLiteral("PrintSetup"));
    app.MainFrame()->RunCommand(cmd::kFilePrintSetup);
    const QString pdf = runtime.filePath(QStringLiteral("projekt.pdf"));
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("OutputFile"), pdf}}, QStringLiteral("Print"));
    // Taken right before printing, so that it matches the date the header gets.
    const QDate today = QDate::currentDate();
    app.MainFrame()->RunCommand(cmd::kFilePrint);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();

    const QString text = PdfText(pdf);
    // Day and month carry no leading zeros: day 5 of month 3 is expected as "5.3." before the
    // year.
    EXPECT_TRUE(text.trimmed().startsWith(
        QStringLiteral("Firma : Koupelna : %1.%2.%3").arg(today.day()).arg(today.month()).arg(today.year())))
        << text.toStdString();
    // Each page's text ends in a form feed, so their count is the number of pages.
    EXPECT_EQ(text.count(u'\f'), 1) << "one page";
    const QString info = ReaderOutput(QStringLiteral("pdfinfo"), {pdf});
    // The captures are width and height in points; an A4 sheet lying across gives about 842 and
    // 595, and the first must be the larger.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "printed across the page";
    app.ExitInstance();
}

} // namespace
