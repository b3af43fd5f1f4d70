/*
 * Loads small Tile elements from memory and checks the values that CTileAttributes::ReadXml takes
 * from them. The parameterised suite runs one row of kCases per reading rule for the sizes, the
 * corner and lRev. A separate test covers the texts, cornerCode and rRev.
 */
#include "tile/CTileAttributes.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One element and the values expected from it. GoogleTest puts name into the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct AttributesCase
{
    std::string name;
    const char* element;
    float width;
    float height;
    int32_t cornerXY;
    bool lRev;
};

void PrintTo(const AttributesCase& c, std::ostream* os) { *os << c.name; }

class TileAttributesCases : public testing::TestWithParam<AttributesCase> {};

TEST_P(TileAttributesCases, ReadsWithTheFileRules)
{
    const AttributesCase& c = GetParam();
    platform::XmlDocument document;
    // Stops the case here when the text does not parse, so root() is not read from a failed load.
    ASSERT_TRUE(document.loadFromBytes(QByteArray(c.element)));
    CTileAttributes attributes;
    attributes.ReadXml(document.root());
    // Exact comparison works because the expected sizes, 200.5 included, have exact float values.
    EXPECT_EQ(attributes.width, c.width);
    EXPECT_EQ(attributes.height, c.height);
    EXPECT_EQ(attributes.cornerXY, c.cornerXY);
    EXPECT_EQ(attributes.lRev, c.lRev);
}

// A zero, negative or absent side takes the other side's value: width 80 with height -5 reads as
// 80 x 80. With neither side given, both become 100.
const AttributesCase kCases[] = {
    {"Plain", R"(<Tile width="300" height="200.5" cornerXY="10" lRev="1"/>)", 300.0f, 200.5f, 10, true},
    {"ZeroWidthTakesHeight", R"(<Tile width="0" height="250"/>)", 250.0f, 250.0f, 0, false},
    {"NoSizeIsHundred", R"(<Tile/>)", 100.0f, 100.0f, 0, false},
    {"NegativeHeightTakesWidth", R"(<Tile width="80" height="-5"/>)", 80.0f, 80.0f, 0, false},
    {"LRevOnlyForOne", R"(<Tile lRev="true" width="10" height="10"/>)", 10.0f, 10.0f, 0, false},
    {"NegativeCornerIsZero", R"(<Tile cornerXY="-7" width="10" height="10"/>)", 10.0f, 10.0f, 0, false},
};

INSTANTIATE_TEST_SUITE_P(TileAttributes, TileAttributesCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(TileAttributes, ReadsTheTexts)
{
    platform::XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(QByteArray(
        R"(<Tile dbLanguage="cz" id="12" sn="S-1" cornerCode="5" rRev="1" name="Kréta" serie="K" family="F" brand="B" brandFull="Bee"/>)")));
    CTileAttributes attributes;
    attributes.ReadXml(document.root());
    EXPECT_EQ(attributes.dbLanguage, "cz");
    EXPECT_EQ(attributes.id, "12");
    EXPECT_EQ(attributes.sn, "S-1");
    EXPECT_EQ(attributes.cornerCode, 5);
    EXPECT_TRUE(attributes.rRev);
    // The accented letter takes more than one byte in UTF-8, so this fails if the bytes are read
    // as one character each.
    EXPECT_EQ(attributes.name, QString::fromUtf8("Kréta"));
    EXPECT_EQ(attributes.serie, "K");
    EXPECT_EQ(attributes.family, "F");
    EXPECT_EQ(attributes.brand, "B");
    EXPECT_EQ(attributes.brandFull, "Bee");
}

} // namespace
