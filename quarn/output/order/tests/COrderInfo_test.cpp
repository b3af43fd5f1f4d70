/*
 * Checks the order record: what Reset restores and keeps, how previews are made, saved and
 * dropped, and how the VAT rate is shown and computed. The picture tests write real files into a
 * temporary folder and read them back, so the recorded size is compared with the saved one. The
 * VAT tests run over one table, which ties the printed rate to the tenths used for computing.
 */
#include "order/COrderInfo.h"

#include "tables/tests/ProgramTexts.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// The fields are first moved away from their starting values, as a Reset that missed one would
// otherwise go unnoticed.
TEST(COrderInfoTest, ResetLeavesOnlyTheTilePictureSwitchOnAndKeepsTheSeller)
{
    COrderInfo order;
    order.seller = QStringLiteral("Obklady Novák");
    order.orderNumber = QStringLiteral("17/2026");
    order.customerLines[3] = QStringLiteral("Brno");
    order.vatRate = 21.5f;
    order.showPrices = order.showInformation = order.previewsOn = order.previews2On = true;
    order.showTilePictures = false;
    order.informationLines = {QStringLiteral("a")};
    order.writtenFiles = {QStringLiteral("t1.jpg")};
    order.previewBox = QSize(10, 10);

    order.Reset();

    EXPECT_EQ(order.seller, QStringLiteral("Obklady Novák"));
    EXPECT_TRUE(order.orderNumber.isEmpty());
    EXPECT_TRUE(order.customerLines[3].isEmpty());
    EXPECT_EQ(order.vatRate, 20.0f);
    EXPECT_TRUE(order.showTilePictures);
    EXPECT_FALSE(order.showPrices || order.showInformation || order.previewsOn || order.previews2On);
    EXPECT_TRUE(order.informationLines.isEmpty());
    EXPECT_TRUE(order.writtenFiles.isEmpty());
    EXPECT_EQ(order.previewBox, QSize(800, 800));
}

TEST(COrderInfoTest, ThePlanPreviewReplacesEveryPreviewAndIsSelected)
{
    ProgramTexts texts;
    QTemporaryDir folder;
    COrderInfo order;
    order.outputFolder = folder.path() + QLatin1Char('/');
    order.previews.resize(3);
    order.previews2.resize(1);
    order.selection = {2};
    QImage plan(1600, 900, QImage::Format_RGB32);
    plan.fill(Qt::white);

    // The null call comes first, while three previews are there to lose.
    order.MakePreviewImage(nullptr);
    EXPECT_EQ(order.previews.size(), 3u);
    order.MakePreviewImage(&plan);

    ASSERT_EQ(order.previews.size(), 1u);
    EXPECT_TRUE(order.previews2.empty());
    const CImageRecord& preview = order.previews.front();
    EXPECT_EQ(preview.caption, QStringLiteral("aktuální pohled"));
    EXPECT_EQ(preview.viewIndex, -1);
    EXPECT_EQ(preview.fileName, QStringLiteral("preview.jpg"));
    // The scales are 800/1600 = 0.5 and 800/900 = 0.89; the smaller one wins, so the height
    // becomes 900 * 0.5 = 450.
    EXPECT_EQ(QSize(preview.width, preview.height), QSize(800, 450));
    EXPECT_TRUE(preview.picture.isNull());
    EXPECT_EQ(order.selection, std::vector<int32_t>({0}));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("preview.jpg"))).size(), QSize(800, 450));
}

TEST(COrderInfoTest, APreviewThatCannotBeSavedLosesItsPicture)
{
    QTemporaryDir folder;
    COrderInfo order;
    order.outputFolder = folder.path() + QLatin1Char('/');
    CImageRecord view;
    view.picture = QImage(400, 1600, QImage::Format_RGB32);
    view.picture.fill(Qt::blue);
    view.fileName = QStringLiteral("pohled1.jpg");
    EXPECT_TRUE(order.SavePreview(view));
    // Here the height limits: 800/1600 = 0.5, so the width becomes 400 * 0.5 = 200.
    EXPECT_EQ(QSize(view.width, view.height), QSize(200, 800));
    EXPECT_EQ(QImage(folder.filePath(view.fileName)).size(), QSize(200, 800));
    EXPECT_FALSE(view.picture.isNull());

    // The extension selects the encoder and none exists for this one, so the save fails although
    // the folder can be written to.
    view.fileName = QStringLiteral("pohled2.xyz");
    EXPECT_FALSE(order.SavePreview(view));
    EXPECT_TRUE(view.picture.isNull());
}

TEST(COrderInfoTest, FreePreviewsDropsBothListsTheirSelectionsAndSwitches)
{
    COrderInfo order;
    CImageRecord record;
    record.fileName = QStringLiteral("preview.jpg");
    record.picture = QImage(4, 4, QImage::Format_BGR888);
    order.previews.push_back(record);
    order.previews2.push_back(record);
    order.selection = {0};
    // Position 3 lies beyond the single entry of previews2: IsSelected2 only searches the
    // selection and does not compare it with the list.
    order.selection2 = {0, 3};
    order.previewsOn = order.previews2On = true;
    EXPECT_TRUE(order.IsSelected2(3));

    order.FreePreviews();

    EXPECT_TRUE(order.previews.empty());
    EXPECT_TRUE(order.previews2.empty());
    EXPECT_FALSE(order.IsSelected(0));
    EXPECT_FALSE(order.IsSelected2(3));
    EXPECT_FALSE(order.previewsOn || order.previews2On);
}

// One rate with both results expected of it, so that the text and the tenths cannot drift apart.
struct VatCase {
    const char* name;
    float rate;
    const char* text;
    int64_t tenths; // the rate the offer's VAT is computed at
};

const VatCase kVatCases[] = {
    {"Default", 20.0f, "20.0", 200},
    {"SinglePrecisionFraction", 19.6f, "19.6", 196},
    {"Half", 21.5f, "21.5", 215},
    {"Zero", 0.0f, "0.0", 0},
    {"SecondDecimalAsShown", 19.66f, "19.7", 197},
};

// GoogleTest finds this overload through the namespace of VatCase and prints the case's name when
// a test fails.
void PrintTo(const VatCase& c, std::ostream* os) { *os << c.name; }

class FormatVatTest : public testing::TestWithParam<VatCase> {};

TEST_P(FormatVatTest, WritesOneDecimalWithAPointUnderACzechLocale)
{
    // A default-constructed QLocale takes on the current default, which is put back at the end.
    // Czech writes a decimal comma, so a locale-dependent format would give "19,6" and fail.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    COrderInfo order;
    order.vatRate = GetParam().rate;
    EXPECT_EQ(order.FormatVat().toStdString(), GetParam().text);
    QLocale::setDefault(previous);
}

TEST_P(FormatVatTest, TheVatIsComputedAtTheRateShown)
{
    COrderInfo order;
    order.vatRate = GetParam().rate;
    EXPECT_EQ(order.VatRateTenths(), GetParam().tenths);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormatVatTest, testing::ValuesIn(kVatCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
