/*
 * Tests the brand list in two parts: which brands it keeps and what address each gets, then what
 * DrawEntry paints. The first part puts a recording fake in place of the address source, so a test
 * sees both the answer stored in a record and the questions asked for it. The second part paints
 * into a white image in memory and measures the rectangle of changed pixels, so it does not depend
 * on exact letter shapes.
 */
#include "text/CBrandLinkList.h"

#include "text/BrandWebAddressSource.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

namespace {

// Answers web addresses as the catalogue would and records each question.
class FakeAddresses : public BrandWebAddressSource {
public:
    // Only the exact short name "RAKO" has an address here; any other gives an empty one, which
    // lets a test cover a brand without an address.
    QString GetBrandWebAddress(int databaseIndex, const QString& shortName, const QString&) override
    {
        questions.append(QStringLiteral("slot %1 %2").arg(databaseIndex).arg(shortName));
        return shortName == u"RAKO" ? QStringLiteral("www.rako.example") : QString();
    }
    QString GetBrandWebAddressFromDb(const QString& databaseName, const QString& shortName, const QString&) override
    {
        questions.append(QStringLiteral("db %1 %2").arg(databaseName, shortName));
        return QStringLiteral("www.%1.example").arg(shortName.toLower());
    }

    // In the order asked; the prefix "slot" or "db" tells which lookup it was.
    QStringList questions;
};

// The second and third brand differ from the first only in case, and the third comes in through
// the other add method, so both methods must check the same list.
TEST(CBrandLinkListTest, KeepsEachBrandOnceWithoutRegardToCase)
{
    FakeAddresses addresses;
    CBrandLinkList list(&addresses);
    EXPECT_TRUE(list.AddBrand(2, QStringLiteral("RAKO"), QStringLiteral("Rako Ceramics")));
    EXPECT_FALSE(list.AddBrand(3, QStringLiteral("rako"), QStringLiteral("RAKO CERAMICS")));
    EXPECT_FALSE(list.AddBrandFrom(QStringLiteral("tiles"), QStringLiteral("Rako"), QStringLiteral("rako ceramics")));
    // Fatal on failure, because the next line dereferences the record.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->webAddress, QStringLiteral("www.rako.example"));
    EXPECT_EQ(addresses.questions, QStringList{QStringLiteral("slot 2 RAKO")}); // a listed brand is not looked up
}

// Short and full name together identify a brand; a match in one of them is not enough.
TEST(CBrandLinkListTest, SameShortNameOfAnotherMakerIsAnotherBrand)
{
    FakeAddresses addresses;
    CBrandLinkList list(&addresses);
    EXPECT_TRUE(list.AddBrand(0, QStringLiteral("Zeta"), QStringLiteral("Zeta a.s.")));
    EXPECT_TRUE(list.AddBrandFrom(QStringLiteral("old"), QStringLiteral("Zeta"), QStringLiteral("Zeta GmbH")));
    EXPECT_TRUE(list.AddBrand(0, QStringLiteral("Alfa"), QStringLiteral("Alfa")));
    ASSERT_EQ(list.GetCount(), 3);
    // In the order added, not sorted.
    EXPECT_EQ(list.GetAt(0)->fullName, QStringLiteral("Zeta a.s."));
    EXPECT_EQ(list.GetAt(1)->webAddress, QStringLiteral("www.zeta.example"));
    EXPECT_EQ(list.GetAt(2)->webAddress, QString()); // the catalogue has none
    EXPECT_TRUE(list.Contains(QStringLiteral("ZETA"), QStringLiteral("zeta gmbh")));
    // The short name is listed, but with neither of its makers called plain "Zeta".
    EXPECT_FALSE(list.Contains(QStringLiteral("Zeta"), QStringLiteral("Zeta")));
    // The index equal to the count is already outside.
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Contains(QStringLiteral("Alfa"), QStringLiteral("Alfa")));
}

TEST(CBrandLinkListTest, WithoutAnAddressSourceAddressesAreEmpty)
{
    CBrandLinkList list;
    EXPECT_TRUE(list.AddBrand(0, QStringLiteral("RAKO"), QStringLiteral("Rako")));
    EXPECT_EQ(list.GetAt(0)->webAddress, QString());
}

class DrawEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new QImage has undefined pixels, and Ink() takes everything that is not white as
        // drawn.
        m_image.fill(Qt::white);
        m_list.AddBrand(0, QStringLiteral("RAKO"), QStringLiteral("Rako Ceramics"));
    }

    // The rows and columns of the picture that hold ink.
    QRect Ink() const
    {
        // Starts as a null rectangle, which a union ignores, so an untouched image gives an empty
        // result.
        QRect ink;
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (m_image.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

    FakeAddresses m_addresses;
    // Declared after m_addresses, so the fake is built before the list and outlives it.
    CBrandLinkList m_list{&m_addresses};
    QImage m_image{400, 60, QImage::Format_RGB32};
};

TEST_F(DrawEntryTest, DrawsOneLineCentredInTheIndentedRectangle)
{
    const QRect column(10, 0, 300, 60);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&m_image);
        painter.setPen(Qt::black);
        EXPECT_EQ(m_list.DrawEntry(0, &painter, &column, 20, 10, 40), 0);
    }
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    // The column covers x 10 to 309; the indent of 20 moves the left edge to 30. The rows start at
    // 10 and are 40 high, so they end at 49.
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.right(), 309);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 49);
    // The sums are twice the centres, so a difference of 4 is two pixels.
    EXPECT_LE(std::abs((ink.top() + ink.bottom()) - (10 + 49)), 4); // centred within a pixel or two
}

TEST_F(DrawEntryTest, LineLongerThanTheColumnIsClipped)
{
    const QRect column(0, 0, 60, 60);
    {
        QPainter painter(&m_image);
        painter.setPen(Qt::black);
        EXPECT_EQ(m_list.DrawEntry(0, &painter, &column, 5, 0, 30), 0);
    }
    EXPECT_LE(Ink().right(), 59);
    EXPECT_LE(Ink().bottom(), 29);
}

TEST_F(DrawEntryTest, MissingPainterColumnOrRecordDrawsNothing)
{
    const QRect column(0, 0, 300, 60);
    QPainter painter(&m_image);
    EXPECT_EQ(m_list.DrawEntry(0, nullptr, &column, 0, 0, 20), -1);
    EXPECT_EQ(m_list.DrawEntry(0, &painter, nullptr, 0, 0, 20), -1);
    // The list holds one record, so 1 is the first index past it.
    EXPECT_EQ(m_list.DrawEntry(1, &painter, &column, 0, 0, 20), -1);
    EXPECT_EQ(m_list.DrawEntry(-1, &painter, &column, 0, 0, 20), -1);
    painter.end();
    EXPECT_TRUE(Ink().isEmpty());
}

} // namespace
