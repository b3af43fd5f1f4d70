#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class XmlElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_document.loadFromBytes(
            "<Tile zeta=\"1\" alpha=\"2\" mid=\"3\"><Pic n=\"a\"/>text<Pic n=\"b\"/><Size/></Tile>"));
    }

    QStringList attributeNames() const
    {
        QStringList names;
        for (const auto& [name, value] : m_document.root().attributes())
            names.append(name);
        return names;
    }

    XmlDocument m_document;
};

TEST_F(XmlElementTest, KeepsTheAttributesInTheOrderOfTheFile)
{
    EXPECT_EQ(attributeNames(), QStringList({"zeta", "alpha", "mid"}));
    EXPECT_EQ(m_document.root().attributes().at(1).second, "2");
}

TEST_F(XmlElementTest, ReplacesAnAttributeWhereItStandsAndAppendsANewOne)
{
    XmlElement tile = m_document.root();
    tile.setAttribute("alpha", "changed");
    tile.setAttribute("new", "4");
    EXPECT_EQ(attributeNames(), QStringList({"zeta", "alpha", "mid", "new"}));
    EXPECT_EQ(tile.attribute("alpha"), "changed");
    EXPECT_TRUE(m_document.toBytes().contains(
        "<Tile zeta=\"1\" alpha=\"changed\" mid=\"3\" new=\"4\">"));
}

TEST_F(XmlElementTest, RemovesAnAttribute)
{
    XmlElement tile = m_document.root();
    EXPECT_TRUE(tile.removeAttribute("alpha"));
    EXPECT_FALSE(tile.removeAttribute("alpha"));
    EXPECT_FALSE(tile.hasAttribute("alpha"));
    EXPECT_EQ(attributeNames(), QStringList({"zeta", "mid"}));
}

TEST_F(XmlElementTest, AMissingAttributeGivesTheDefault)
{
    EXPECT_EQ(m_document.root().attribute("none", "dflt"), "dflt");
    EXPECT_TRUE(m_document.root().attribute("none").isNull());
    m_document.root().setAttribute("empty", "");
    EXPECT_TRUE(m_document.root().hasAttribute("empty"));
    EXPECT_EQ(m_document.root().attribute("empty", "dflt"), "");
}

TEST_F(XmlElementTest, ValuesWithMarkupCharactersSurviveAWriteAndARead)
{
    const QString value = QString::fromUtf8("a & b < c \"d\" &amp; ěščř");
    m_document.root().setAttribute("alpha", value);
    m_document.root().firstChild("Size").setText(value);

    XmlDocument reread;
    ASSERT_TRUE(reread.loadFromBytes(m_document.toBytes()));
    EXPECT_EQ(reread.root().attribute("alpha"), value);
    EXPECT_EQ(reread.root().firstChild("Size").text(), value);
}

TEST_F(XmlElementTest, WalksTheChildElementsByName)
{
    XmlElement tile = m_document.root();
    EXPECT_EQ(tile.children().size(), 3);
    const QList<XmlElement> pictures = tile.children("Pic");
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[1].attribute("n"), "b");
    EXPECT_EQ(tile.firstChild("Pic").nextSibling("Pic"), pictures[1]);
    EXPECT_EQ(pictures[0].nextSibling().name(), "Pic");
    EXPECT_EQ(pictures[0].parent(), tile);
    EXPECT_TRUE(tile.parent().isNull());
}

TEST_F(XmlElementTest, AddsAndRemovesElements)
{
    XmlElement tile = m_document.root();
    XmlElement added = tile.appendChild("Decor");
    added.setAttribute("id", "9");
    XmlElement first = tile.firstChild("Pic");
    first.remove();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(m_document.toBytes().contains(
        "<Tile zeta=\"1\" alpha=\"2\" mid=\"3\">text<Pic n=\"b\"/><Size/><Decor id=\"9\"/></Tile>"));
}

TEST_F(XmlElementTest, CopiesAnElementOfAnotherDocumentWithItsContent)
{
    XmlDocument target = XmlDocument::create("Root");
    XmlElement root = target.root();
    XmlElement copy = root.appendCopyOf(m_document.root());
    m_document = XmlDocument(); // the copy must not depend on its source

    EXPECT_EQ(target.toBytes(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><Tile zeta=\"1\" alpha=\"2\" mid=\"3\"><Pic "
              "n=\"a\"/>text<Pic n=\"b\"/><Size/></Tile></Root>\n");
    EXPECT_EQ(copy.name(), "Tile");
    EXPECT_TRUE(root.appendCopyOf(XmlElement()).isNull());
}

TEST(XmlNullElementTest, AnswersEveryQueryEmpty)
{
    XmlElement none;
    EXPECT_TRUE(none.firstChild("a").firstChild("b").isNull());
    EXPECT_EQ(none.attribute("x", "d"), "d");
    EXPECT_TRUE(none.descendants("x").isEmpty());
    EXPECT_TRUE(none.firstDescendant("x").isNull());
    EXPECT_TRUE(none.appendChild("x").isNull());
    none.setAttribute("x", "1");
    none.setText("t");
    none.remove();
    EXPECT_TRUE(none.text().isEmpty());
}

} // namespace
} // namespace platform
