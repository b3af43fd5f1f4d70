#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Everything the element and its subtree answer, written out: name,
// attributes in order, a look-up by name (as text and as UTF-8), text,
// child elements, the descendants named "b" and where the first of them
// lies.
QString Dump(const XmlElement& element)
{
    QByteArray storage;
    QString out = element.name() + QLatin1Char('[');
    for (const auto& [name, value] : element.attributes())
        out += name + QLatin1Char('=') + value + QLatin1Char(';');
    out += QStringLiteral("] x=") + element.attribute(QStringLiteral("x"), QStringLiteral("(none)"))
           + (element.hasAttribute(QStringLiteral("x")) ? QStringLiteral("!") : QString()) + QStringLiteral(" x8=")
           + QString::fromUtf8(element.attributeUtf8(QStringLiteral("x"), storage)) + QStringLiteral(" text=")
           + element.text() + QStringLiteral(" b*") + QString::number(element.descendants(QStringLiteral("b")).size())
           + QStringLiteral(" first b in ") + element.firstDescendant(QStringLiteral("b")).parent().name()
           + QStringLiteral(" parent=") + element.parent().name() + QStringLiteral(" {");
    for (XmlElement child = element.firstChild(); child; child = child.nextSibling())
        out += Dump(child);
    for (XmlElement b = element.firstChild(QStringLiteral("b")); b; b = b.nextSibling(QStringLiteral("b")))
        out += QStringLiteral("<b>");
    return out + QLatin1Char('}');
}

struct TreeCase {
    const char* name;
    const char* text;
};

const TreeCase kTreeCases[] = {
    {"NestedElementsAndSiblings", "<r><a x=\"1\"><b/><c><b y=\"2\"/></c></a><b x=\"3\"/></r>"},
    {"AttributeReferences", "<r x=\"a &amp; b &#38; c &lt;d&gt; &quot;e&quot; &apos;f&apos; &#x41;&#66;\"/>"},
    {"AttributeWhitespaceNormalised", "<r x=\"a\tb\nc\r\nd\" y=\"  two  spaces \"/>"},
    {"MixedTextCDataAndComments", "<r>one <b>two</b> three<!-- no --> four<![CDATA[ <five> ]]><?pi six?>&amp;</r>"},
    {"PrettyPrinted", "<?xml version=\"1.0\"?>\n<r>\n  <a x=\"1\">\n    <b/>\n  </a>\n</r>\n"},
    {"NamespacedNamesAndAttributes",
     "<r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:b p:x=\"ns\" x=\"plain\"/><b p:x=\"only namespaced\"/></r>"},
    {"UnicodeAndEncoding",
     "<?xml version=\"1.0\" encoding=\"windows-1250\"?><r x=\"\x9e\xe1" "dn\xe1\">\x8e\xe1" "k</r>"},
    {"EmptyValuesAndElements", "<r x=\"\"><a></a><b x=\"\"/></r>"},
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class XmlReadOnlyTest : public ::testing::TestWithParam<TreeCase> {};

// The compact tree of a read-only load answers every query as libxml2's
// tree does.
TEST_P(XmlReadOnlyTest, AnswersAsTheEditableDocument)
{
    XmlDocument editable;
    ASSERT_TRUE(editable.loadFromBytes(GetParam().text)) << editable.error().reason.toStdString();
    XmlDocument readOnly;
    readOnly.setReadOnly(true);
    ASSERT_TRUE(readOnly.loadFromBytes(GetParam().text)) << readOnly.error().reason.toStdString();

    EXPECT_EQ(Dump(readOnly.root()).toStdString(), Dump(editable.root()).toStdString());
    EXPECT_EQ(readOnly.elementCount(), editable.elementCount());
    EXPECT_EQ(readOnly.elements(QStringLiteral("b")).size(), editable.elements(QStringLiteral("b")).size());
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlReadOnlyTest, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmlReadOnlyDocumentTest, IgnoresChangesAndHasNothingToWrite)
{
    XmlDocument document;
    document.setReadOnly(true);
    ASSERT_TRUE(document.loadFromBytes("<r x=\"1\"><a/></r>"));
    XmlElement root = document.root();
    root.setAttribute(QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_FALSE(root.removeAttribute(QStringLiteral("x")));
    EXPECT_TRUE(root.appendChild(QStringLiteral("b")).isNull());
    root.firstChild().remove();
    EXPECT_EQ(root.attribute(QStringLiteral("x")), "1");
    EXPECT_EQ(root.children().size(), 1);
    EXPECT_TRUE(document.toBytes().isEmpty());
    EXPECT_EQ(document.handle(), nullptr);

    XmlDocument moved = std::move(document);
    EXPECT_EQ(moved.root().firstChild().name(), "a");
    EXPECT_TRUE(document.isNull());
}

// Names are looked up by their UTF-8 bytes, whether short and ASCII (the
// readers' usual names) or not; a name that is the prefix of another, or
// differs from it in one letter, finds nothing.
TEST(XmlReadOnlyDocumentTest, FindsAttributesAndElementsByAnyName)
{
    const QString longName = QStringLiteral("a").repeated(80);
    XmlDocument document;
    document.setReadOnly(true);
    ASSERT_TRUE(document.loadFromBytes(QStringLiteral("<r x=\"1\" délka=\"2\" %1=\"3\"><čára/><%1/></r>")
                                           .arg(longName)
                                           .toUtf8()));
    const XmlElement root = document.root();
    struct Case
    {
        QString name;
        QString value;
        bool element;
    };
    const Case cases[] = {
        {QStringLiteral("x"), QStringLiteral("1"), false},
        {QStringLiteral("délka"), QStringLiteral("2"), false},
        {longName, QStringLiteral("3"), true},
        {QStringLiteral("čára"), QString(), true},
        {QStringLiteral("dél"), QStringLiteral("(none)"), false},
        {QStringLiteral("délky"), QStringLiteral("(none)"), false},
        {longName + QLatin1Char('a'), QStringLiteral("(none)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (!c.value.isNull()) {
            EXPECT_EQ(root.attribute(c.name, QStringLiteral("(none)")), c.value);
        }
        EXPECT_EQ(!root.firstChild(c.name).isNull(), c.element);
    }
}

// Readers ask for many attributes of one element after another, and the
// same names again on the next element: every answer is the editable
// tree's, whatever was asked before. Elements of more than a few
// attributes, asked in turns and out of their order; a name one element
// lacks, or that only a namespaced attribute has; names the document does
// not hold at all.
TEST(XmlReadOnlyDocumentTest, AnswersManyAsksAsTheEditableDocument)
{
    const char* text = "<r xmlns:p=\"urn:p\">"
                       "<a n0=\"a0\" n1=\"a1\" n2=\"a2\" n3=\"a3\" n4=\"a4\" n5=\"a5\" n6=\"a6\" n7=\"a7\" n8=\"a8\""
                       " n9=\"a9\" p:k=\"ns\" only=\"a\"/>"
                       "<b n9=\"b9\" n8=\"b8\" n7=\"b7\" n6=\"b6\" n5=\"b5\" n4=\"b4\" n3=\"b3\" n2=\"b2\" n1=\"b1\" n0=\"b0\""
                       " k=\"plain\" p:k=\"ns\"/>"
                       "<c n0=\"c0\" n5=\"c5\"/></r>";
    XmlDocument editable;
    ASSERT_TRUE(editable.loadFromBytes(text));
    XmlDocument readOnly;
    readOnly.setReadOnly(true);
    ASSERT_TRUE(readOnly.loadFromBytes(text));
    const auto answers = [](const XmlDocument& document) {
        const QStringList asked = {QStringLiteral("n3"),   QStringLiteral("n0"), QStringLiteral("only"),
                                   QStringLiteral("k"),    QStringLiteral("n9"), QStringLiteral("absent"),
                                   QStringLiteral("n5"),   QStringLiteral("n1"), QStringLiteral("n3")};
        QString out;
        QByteArray storage;
        for (int round = 0; round < 2; ++round) {
            for (const QString& element : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("a")}) {
                const XmlElement e = document.root().firstChild(element);
                for (const QString& name : asked)
                    out += element + QLatin1Char('.') + name + QLatin1Char('=') +
                           e.attribute(name, QStringLiteral("(none)")) + QLatin1Char('/') +
                           QString::fromUtf8(e.attributeUtf8(name, storage)) + QLatin1Char(' ');
            }
        }
        return out;
    };
    EXPECT_EQ(answers(readOnly).toStdString(), answers(editable).toStdString());
}

// A name is found by its characters, wherever they lie: a string whose
// characters were changed in place since it was last asked with, or
// another string of the same name.
TEST(XmlReadOnlyDocumentTest, FindsANameByItsCharactersNotWhereTheyLie)
{
    XmlDocument document;
    document.setReadOnly(true);
    ASSERT_TRUE(document.loadFromBytes("<r xa=\"1\" xb=\"2\" xc=\"3\"/>"));
    const XmlElement root = document.root();
    char16_t units[] = u"xa";
    const QString inPlace = QString::fromRawData(reinterpret_cast<const QChar*>(units), 2);
    EXPECT_EQ(root.attribute(inPlace), QStringLiteral("1"));
    units[1] = u'b';
    EXPECT_EQ(root.attribute(inPlace), QStringLiteral("2"));
    units[1] = u'z';
    EXPECT_FALSE(root.hasAttribute(inPlace));
    units[1] = u'c';
    EXPECT_EQ(root.attribute(inPlace), QStringLiteral("3"));
    EXPECT_EQ(root.attribute(QString(QStringLiteral("x")) + QLatin1Char('c')), QStringLiteral("3"));
}

TEST(XmlReadOnlyDocumentTest, AFailedLoadLeavesItEmpty)
{
    XmlDocument document;
    document.setReadOnly(true);
    ASSERT_TRUE(document.loadFromBytes("<r/>"));
    EXPECT_FALSE(document.loadFromBytes("<r><a></r>"));
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(document.root().isNull());
    EXPECT_EQ(document.error().kind, XmlError::Kind::Malformed);
}

} // namespace
} // namespace platform
