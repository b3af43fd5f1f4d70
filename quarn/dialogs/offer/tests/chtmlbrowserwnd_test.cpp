// The offer's page viewer: in place of a placeholder, local pages only,
// text waiting for the load, notifications, and its printout.
#include "offer/CHtmlBrowserWnd.h"

#include "tests/PdfPrinterChoice.h"
#include "dialogs/FieldExchange.h"
#include "ui/ScriptedUiServices.h"

#include "ReaderOutput.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog with a label in the browser's place, and a viewer whose notifications are recorded in
// the order they come. Only the temporary folder is allowed, so pages meant to load are written
// there with Page().
class BrowserTest : public ::testing::Test
{
protected:
    BrowserTest()
    {
        // The layout gives the placeholder a position and size that the browser can then take
        // over.
        auto* layout = new QVBoxLayout(&dialog);
        placeholder = new QLabel(QStringLiteral("<browser location>"), &dialog);
        placeholder->setObjectName(platform::ControlName(1518));
        layout->addWidget(placeholder);
        dialog.resize(400, 300);
        browser = new CHtmlBrowserWnd(&dialog);
        QObject::connect(browser, &CHtmlBrowserWnd::notify, browser, [this](BrowserNotifyRecord& record) {
            codes.push_back(record.code);
            if (record.code == BrowserNotifyRecord::kTitleChange)
                title = record.text;
        });
        browser->SetAllowedFolder(temp.path());
    }

    QString Page(const char* name, const QByteArray& html)
    {
        const QString path = temp.filePath(QString::fromUtf8(name));
        QFile file(path);
        // EXPECT, since ASSERT can't be used in a function that returns a value. The file is
        // closed when it goes out of scope, so the page is complete on disk before the caller
        // loads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return path;
    }

    // Loading goes on in the event loop. The second round handles what the first one may have
    // queued.
    void FinishLoad()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QTemporaryDir temp;
    QDialog dialog;
    // No longer in the dialog after a successful CreateFromControl, so don't use the pointer past
    // that call.
    QLabel* placeholder;
    CHtmlBrowserWnd* browser;
    std::vector<int> codes;
    QString title;
};

TEST_F(BrowserTest, TakesThePlaceholdersPlaceSizeAndName)
{
    // Shown first so that the layout has given the placeholder its real geometry; before that
    // there would be no meaningful place to compare with.
    dialog.show();
    const QRect place = placeholder->geometry();
    ASSERT_TRUE(browser->CreateFromControl(dialog, 1518));
    // Applies the layout at once rather than waiting for the event loop, so the browser has its
    // final geometry when compared.
    dialog.layout()->activate();
    EXPECT_EQ(browser->geometry(), place);
    EXPECT_EQ(browser->objectName(), platform::ControlName(1518));
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 0);
    // The dialog has no control 1519, so there is no place to take.
    EXPECT_FALSE(browser->CreateFromControl(dialog, 1519));
}

TEST_F(BrowserTest, TextHandedOverBeforeTheLoadIsWrittenOnceItHasFinished)
{
    browser->Navigate(QUrl::fromLocalFile(Page("a.html", "<html><head><title>QUARN</title></head>"
                                                         "<body><p>Kalkulace</p></body></html>")));
    // Handed over while the page is still loading: the text must be held back, not written into
    // the old document and not lost.
    browser->WriteText(QStringLiteral("<p>Doplnek</p>"));
    EXPECT_FALSE(browser->IsReady());
    EXPECT_FALSE(browser->GetHtmlDocument()->toPlainText().contains("Doplnek"));
    FinishLoad();
    EXPECT_TRUE(browser->IsReady());
    const QString text = browser->GetHtmlDocument()->toPlainText();
    EXPECT_TRUE(text.contains("Kalkulace"));
    // Exactly one: the waiting text is written when the load finishes and not a second time.
    EXPECT_EQ(text.count("Doplnek"), 1);
    EXPECT_EQ(title, "QUARN");
    // A later load drops what was waiting and what was written.
    browser->WriteText(QStringLiteral("<p>Navic</p>"));
    browser->Navigate(QUrl::fromLocalFile(Page("b.html", "<p>Druha</p>")));
    FinishLoad();
    EXPECT_FALSE(browser->GetHtmlDocument()->toPlainText().contains("Navic"));
}

TEST_F(BrowserTest, ALoadIsAnnouncedAndCompletedInOrder)
{
    // Drops whatever was recorded while the fixture was set up, so that only this load's codes are
    // compared.
    codes.clear();
    browser->Navigate(QUrl::fromLocalFile(Page("a.html", "<p>x</p>")));
    FinishLoad();
    // The title change is announced although the page has no title element, and the document
    // counts as complete only after it.
    const std::vector<int> expected = {BrowserNotifyRecord::kBeforeNavigate, BrowserNotifyRecord::kDownloadBegin,
                                       BrowserNotifyRecord::kDownloadComplete, BrowserNotifyRecord::kNavigateComplete,
                                       BrowserNotifyRecord::kTitleChange, BrowserNotifyRecord::kDocumentComplete};
    EXPECT_EQ(codes, expected);
}

struct RefusedAddressCase
{
    const char* name;
    QUrl address;
};

void PrintTo(const RefusedAddressCase& c, std::ostream* os) { *os << c.name; }

class RefusedAddressTest : public BrowserTest, public ::testing::WithParamInterface<RefusedAddressCase> {};

// The page is local: nothing from the network, nothing from outside the
// offer's folder.
TEST_P(RefusedAddressTest, ThePageStaysAsItWas)
{
    // A page is loaded first so that there is content the refused address could wrongly replace.
    browser->Navigate(QUrl::fromLocalFile(Page("a.html", "<p>Kalkulace</p>")));
    FinishLoad();
    codes.clear();
    browser->Navigate(GetParam().address);
    FinishLoad();
    EXPECT_TRUE(browser->GetHtmlDocument()->toPlainText().contains("Kalkulace"));
    // The attempt is announced, but no download begins and nothing is reported as complete.
    EXPECT_EQ(codes, std::vector<int>{BrowserNotifyRecord::kBeforeNavigate});
}

// The last address starts under /tmp by its text but leads to /etc/hostname once the dots are
// resolved, so comparing the beginnings of paths would not be enough.
const RefusedAddressCase kRefusedCases[] = {
    {"Web", QUrl(QStringLiteral("https://example.com/offer.html"))},
    {"FileOutsideTheFolder", QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))},
    {"LeadingOutByDots", QUrl(QStringLiteral("file:///tmp/../etc/hostname"))},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAddressTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserTest, PicturesComeOnlyFromTheFolder)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(temp.filePath(QStringLiteral("preview.png"))));
    browser->Navigate(QUrl::fromLocalFile(Page("a.html", "<img src=\"preview.png\">")));
    FinishLoad();
    QTextBrowser& control = *browser->Control();
    // The control is asked for the resource directly: a valid result means the picture was found
    // by its name relative to the page, an invalid one that the address was refused.
    EXPECT_TRUE(control.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("preview.png"))).isValid());
    EXPECT_FALSE(control.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.com/a.png")))
                     .isValid());
    EXPECT_FALSE(
        control.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(QStringLiteral("/etc/hostname")))
            .isValid());
}

TEST_F(BrowserTest, ThePrintoutCarriesTheHeaderPartsAndThePageNumbers)
{
    QByteArray rows;
    // Enough rows to need a second page, without which the page numbers would prove little.
    for (int i = 1; i <= 150; ++i)
        rows += "<p>Radek " + QByteArray::number(i) + "</p>";
    browser->Navigate(QUrl::fromLocalFile(Page("a.html", "<html><body>" + rows + "</body></html>")));
    FinishLoad();
    platform::ScriptedUiServices ui;
    const QString pdf = temp.filePath(QStringLiteral("offer.pdf"));
    PdfPrinterChoice printers(pdf);
    codes.clear();
    // Two "&b" in a row leave the centre part empty, so the header has the project at the left and
    // the number at the right: page 2 begins with "QUARN : Koupelna" and ends with 2.
    browser->Print(ui, printers, QStringLiteral("QUARN : Koupelna &b&b&p"), QStringLiteral(" "));
    EXPECT_EQ(codes, (std::vector<int>{BrowserNotifyRecord::kPrintTemplateInstantiation,
                                       BrowserNotifyRecord::kPrintTemplateTeardown}));
    // The extracted text is split at form feeds, one piece for each page; empty pieces, such as
    // one after a closing form feed, are dropped.
    const QStringList pages = PdfText(pdf).split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < pages.size(); ++page) {
        // The header band is at the top, so it is the first line once the surrounding blanks are
        // trimmed. The index counts from 0, the printed number from 1.
        const QString header = pages[page].trimmed().section(u'\n', 0, 0);
        EXPECT_TRUE(header.startsWith("QUARN : Koupelna")) << header.toStdString();
        EXPECT_TRUE(header.endsWith(QString::number(page + 1))) << header.toStdString();
        EXPECT_FALSE(header.contains("&")) << header.toStdString();
    }
    const QString all = pages.join(u'\n');
    // "Radek 1" also begins "Radek 10" and "Radek 100", so the character after it is checked too.
    EXPECT_TRUE(all.contains("Radek 1\n") || all.contains("Radek 1 "));
    EXPECT_TRUE(all.contains("Radek 150"));
}

} // namespace
