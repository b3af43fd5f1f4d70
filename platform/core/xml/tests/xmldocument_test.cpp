#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "xml/XmlParseFault.h"

#include "EncodedXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cctype>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    const char* reasonPart;
};

const BrokenCase kBrokenCases[] = {
    {"MismatchedEndTag", "<?xml version=\"1.0\"?>\n<a>\n  <b>\n  </c>\n</a>\n", 4, "mismatch"},
    {"UnclosedRoot", "<a>\n<b/>\n", 3, "Premature end"},
    {"UndeclaredEntity", "<a>\n\n&nothing;</a>", 3, "nothing"},
    {"AttributeWithoutQuotes", "<a x=1/>", 1, "AttValue"},
    {"TextAfterRoot", "<a/>\n\njunk", 3, "Extra content"},
    {"Empty", "", 1, "empty"},
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class XmlBrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(XmlBrokenFileTest, ReportsTheLineAndTheReason)
{
    const BrokenCase& c = GetParam();
    XmlDocument document;
    EXPECT_FALSE(document.loadFromBytes(c.text));
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(document.error().line, c.line);
    EXPECT_TRUE(document.error().reason.contains(QLatin1String(c.reasonPart), Qt::CaseInsensitive))
        << document.error().reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlBrokenFileTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocumentTest, AFailedLoadEmptiesADocumentThatWasLoadedBefore)
{
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes("<a/>"));
    EXPECT_FALSE(document.loadFromBytes("<a>"));
    EXPECT_TRUE(document.root().isNull());
    ASSERT_TRUE(document.loadFromBytes("<b/>"));
    EXPECT_TRUE(document.error().reason.isEmpty());
}

TEST(XmlDocumentTest, AMissingFileIsReportedWithoutALine)
{
    XmlDocument document;
    EXPECT_FALSE(document.load(QDir::temp().filePath("no-such-file.xml")));
    EXPECT_EQ(document.error().kind, XmlError::Kind::Unreadable);
    EXPECT_EQ(document.error().line, 0);
    EXPECT_FALSE(document.error().reason.isEmpty());
}

// Any document type declaration is refused where it starts, whatever it
// declares: nothing outside the file is read and no entity of the file's own
// is ever declared or expanded.
struct DocumentTypeCase {
    const char* name;
    QByteArray text;
    int line;
};

void PrintTo(const DocumentTypeCase& c, std::ostream* os) { *os << c.name; }

// Ten levels of ten references each: 10^10 copies of "lol" if expanded.
QByteArray EntityBomb()
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e0 \"lol\">\n";
    for (int level = 1; level <= 10; ++level) {
        text += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + QByteArray::number(level - 1) + ";";
        text += "\">\n";
    }
    return text + "]>\n<r a=\"&e10;\">&e10;</r>\n";
}

const DocumentTypeCase kDocumentTypeCases[] = {
    {"ExternalEntity", "<!DOCTYPE r [<!ENTITY ext SYSTEM \"secret.txt\">]>\n<r>&ext;</r>", 1},
    {"ExternalDtd", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"defs.dtd\">\n<r>&inner;</r>", 2},
    {"ExternalParameterEntity", "<!DOCTYPE r [<!ENTITY % defs SYSTEM \"defs.dtd\"> %defs;]>\n<r/>", 1},
    {"InternalEntity", "<!DOCTYPE r [<!ENTITY e \"text\">]>\n<r a=\"&e;\">&e;</r>", 1},
    {"NameOnly", "<!DOCTYPE r>\n<r/>", 1},
    {"EntityBomb", EntityBomb(), 2},
};

class XmlDocumentTypeTest : public ::testing::TestWithParam<DocumentTypeCase> {};

TEST_P(XmlDocumentTypeTest, IsRefusedBeforeAnythingItDeclaresIsRead)
{
    const DocumentTypeCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(WriteAll(folder.filePath("secret.txt"), "SECRET"));
    ASSERT_TRUE(WriteAll(folder.filePath("defs.dtd"), "<!ENTITY inner \"SECRET\">\n"));
    ASSERT_TRUE(WriteAll(folder.filePath("doc.xml"), c.text));

    XmlDocument document;
    EXPECT_FALSE(document.load(folder.filePath("doc.xml")));
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(document.error().kind, XmlError::Kind::DocumentType);
    EXPECT_EQ(document.error().line, c.line);
    EXPECT_FALSE(document.error().reason.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDocumentTypeTest, ::testing::ValuesIn(kDocumentTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocumentTest, AnElementTooManyStopsTheParseWhereItStarts)
{
    XmlDocument document;
    document.setElementLimit(3);
    ASSERT_TRUE(document.loadFromBytes("<r>\n<a/>\n<b/>\n</r>"));
    EXPECT_FALSE(document.loadFromBytes("<r>\n<a/>\n<b/>\n<c/>\n<d/>\n</r>"));
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(document.error().kind, XmlError::Kind::TooManyElements);
    EXPECT_EQ(document.error().line, 4);
}

// What a writer counts before it saves is what the load's limit counts:
// nested, side by side, with text and comments between.
TEST(XmlDocumentTest, CountsTheElementsAsTheLoadLimitDoes)
{
    const QByteArray text = "<r><a><b><c/>x<!-- y --><d/></b></a><e/>z<f><g/></f></r>";
    XmlDocument document;
    document.setElementLimit(8);
    ASSERT_TRUE(document.loadFromBytes(text));
    EXPECT_EQ(document.elementCount(), 8);
    document.setElementLimit(7);
    EXPECT_FALSE(document.loadFromBytes(text));
    EXPECT_EQ(XmlDocument().elementCount(), 0);
}

TEST(XmlDocumentTest, AFileWithoutDocumentTypeIsNotMarkedAsOne)
{
    XmlDocument document;
    EXPECT_FALSE(document.loadFromBytes("<r>&undeclared;</r>"));
    EXPECT_EQ(document.error().kind, XmlError::Kind::Malformed);
    ASSERT_TRUE(document.loadFromBytes("<r a=\"&#x17E;&amp;\">&lt;&#382;</r>"));
    EXPECT_EQ(document.root().attribute("a"), QString::fromUtf8("ž&"));
    EXPECT_EQ(document.root().text(), QString::fromUtf8("<ž"));
}

// A listening socket on the loopback interface that tells whether anyone
// connected to it.
class LoopbackListener {
public:
    LoopbackListener()
    {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (m_socket >= 0 && bind(m_socket, generic, size) == 0 && listen(m_socket, 4) == 0
            && getsockname(m_socket, generic, &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(m_socket); }

    int port() const { return m_port; }
    bool wasConnected() const
    {
        const int peer = accept(m_socket, nullptr, nullptr);
        if (peer >= 0)
            close(peer);
        return peer >= 0;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST(XmlNetworkTest, NothingOnTheNetworkIsFetched)
{
    LoopbackListener listener;
    ASSERT_NE(listener.port(), 0);
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(listener.port());
    XmlDocument document;
    EXPECT_FALSE(document.loadFromBytes("<!DOCTYPE r SYSTEM \"" + url + "/a.dtd\" [<!ENTITY e SYSTEM \""
                                       + url + "/e\">]>\n<r>&e;</r>"));
    EXPECT_FALSE(listener.wasConnected());
}

TEST(XmlDocumentTest, AnUnchangedDocumentWritesBackAsItWasRead)
{
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!-- project -->\n"
                            "<Project zeta=\"1\" alpha=\"a &amp; b\" mid=\"&lt;x&gt;\">\n"
                            "\t<Area id=\"7\"/>\n"
                            "  <Note>text &amp; more</Note>\n"
                            "</Project>\n";
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(text));
    EXPECT_EQ(document.toBytes().toStdString(), text.toStdString());
}

TEST(XmlDocumentTest, KeepsTheDeclaredEncodingOnTheWayOut)
{
    // "Dlažba" in CP1250: ž is 0x9E.
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<t name=\"Dla\x9e" "ba\"/>\n";
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(text));
    EXPECT_EQ(document.root().attribute("name"), QString::fromUtf8("Dlažba"));
    document.root().setAttribute("name", QString::fromUtf8("Obklad ž"));
    EXPECT_EQ(document.toBytes(),
              "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<t name=\"Obklad \x9e\"/>\n");
}

TEST(XmlDocumentTest, FindsElementsByNameInDocumentOrder)
{
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(
        "<b id=\"0\"><x><b id=\"1\"><b id=\"2\"/></b></x><b id=\"3\"/><c><d><b id=\"4\"/></d></c></b>"));
    QStringList ids;
    for (const XmlElement& element : document.elements("b"))
        ids.append(element.attribute("id"));
    EXPECT_EQ(ids, QStringList({"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(document.elements("none").isEmpty());
}

// A message about an element sends the user to its line; past line 65535
// as well, where a 16-bit count would wrap.
TEST(XmlDocumentTest, AnElementTellsTheLineItsStartTagEndsOn)
{
    QByteArray text = "<root>\n<a/>\n\n  <b\n  id=\"2\"/>";
    text += QByteArray(70000, '\n') + "<c/></root>";
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(text));
    EXPECT_EQ(document.root().line(), 1);
    EXPECT_EQ(document.elements("a").first().line(), 2);
    EXPECT_EQ(document.elements("b").first().line(), 5);
    EXPECT_EQ(document.elements("c").first().line(), 70005);

    XmlDocument compact;
    compact.setReadOnly(true);
    ASSERT_TRUE(compact.loadFromBytes(text));
    // The compact tree keeps the lines too: a reader's messages name them.
    EXPECT_EQ(compact.root().line(), 1);
    EXPECT_EQ(compact.elements("a").first().line(), 2);
    EXPECT_EQ(compact.elements("c").first().line(), 70005);
    EXPECT_EQ(XmlDocument::create("made").root().line(), 0);
}

TEST(XmlDocumentTest, SaveReplacesTheFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("plan.xml");
    ASSERT_TRUE(WriteAll(target, "old"));
    XmlDocument document = XmlDocument::create("Project");
    document.root().setAttribute("Version", "3");
    ASSERT_TRUE(document.save(target));
    EXPECT_EQ(ReadAll(target),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project Version=\"3\"/>\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"plan.xml"}));

    XmlDocument reread;
    ASSERT_TRUE(reread.load(target));
    EXPECT_EQ(reread.root().attribute("Version"), "3");
}

TEST(XmlDocumentTest, SaveIntoAMissingFolderFails)
{
    QTemporaryDir folder;
    EXPECT_FALSE(XmlDocument::create("a").save(folder.filePath("missing/plan.xml")));
    EXPECT_FALSE(XmlDocument().save(folder.filePath("empty.xml")));
    EXPECT_FALSE(QFile::exists(folder.filePath("empty.xml")));
}

TEST(XmlDocumentTest, HandsItsLibxmlDocumentOverAndTakesOneBack)
{
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes("<a><b/></a>"));
    xmlDoc* raw = document.release();
    EXPECT_TRUE(document.isNull());
    ASSERT_NE(raw, nullptr);
    XmlDocument adopted = XmlDocument::adopt(raw);
    EXPECT_EQ(adopted.handle(), raw);
    EXPECT_EQ(adopted.root().firstChild().name(), "b");

    XmlDocument moved = std::move(adopted);
    EXPECT_TRUE(adopted.isNull());
    EXPECT_EQ(moved.root().name(), "a");
}

} // namespace
} // namespace platform

namespace platform {
namespace {

QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

QByteArray WithAttribute(qsizetype length)
{
    return "<r>\n<Tile name=\"" + QByteArray(length, 'x') + "\"/></r>";
}

QByteArray WithText(qsizetype length)
{
    return "<r>\n<Line>" + QByteArray(length / 2, 'x') + "<![CDATA[" + QByteArray(length - length / 2, 'y')
           + "]]></Line></r>";
}

QByteArray WithAttributes(qsizetype count, const QByteArray& before = {})
{
    QByteArray tag = "<Tile";
    for (qsizetype i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return "<r>" + before + "\n" + tag + "/></r>";
}

// A text of that many distinct names: the root `r` and elements `e`, one a
// line, of a hundred attributes of names never used before.
QByteArray WithNames(qsizetype count)
{
    constexpr qsizetype kPerElement = 100;
    QByteArray text = "<r>";
    for (qsizetype i = 0; i < count - 2; ++i)
        text += (i % kPerElement == 0 ? (i == 0 ? "\n<e" : "/>\n<e") : "") + (" n" + QByteArray::number(i)) + "=\"1\"";
    return text + "/></r>";
}

// The root `r` and processing instructions, one a line, each of a target
// never used before.
QByteArray WithInstructionNames(qsizetype count)
{
    QByteArray text = "<r>";
    for (qsizetype i = 0; i < count - 1; ++i)
        text += "\n<?p" + QByteArray::number(i) + " x?>";
    return text + "</r>";
}

// A start tag `<Tile .../>` of that many bytes, spaces after its name, on
// line 2.
QByteArray PaddedStartTag(qsizetype bytes)
{
    return "<r>\n<Tile" + QByteArray(bytes - 7, ' ') + "/></r>";
}

// What the markup holds besides tags: equals signs and quotes that belong
// to no attribute.
const QByteArray kMarkupWithoutAttributes =
    "<!-- a=\"1\" b='2' - > --><?pi c=\"3\" d=\"4\" ?><![CDATA[ e=\"5\" ]] > <f g=\"6\"> ]]>"
    "text h=\"7\" &amp; i='8'<x j=\"&gt; k=9 /> \" l='>'/>";

QByteArray Utf16(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE", 2)
           + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

// Beyond libxml2's own limits too: the refusal still names what was broken.
struct LimitCase {
    const char* name;
    QByteArray (*text)();
    XmlError::Kind kind; // Malformed: within the limits, loads
    int line;
    const char* reason;
};

const LimitCase kLimitCases[] = {
    {"NestedAtTheLimit", [] { return Nested(XmlDocument::kDepthLimit); }, XmlError::Kind::Malformed, 0, ""},
    {"NestedOneTooDeep", [] { return Nested(XmlDocument::kDepthLimit + 1); }, XmlError::Kind::TooDeep, 1, ""},
    {"NestedAHundredThousandDeep", [] { return Nested(100'000); }, XmlError::Kind::TooDeep, 1, ""},
    {"AttributeAtTheLimit", [] { return WithAttribute(XmlDocument::kValueLengthLimit); }, XmlError::Kind::Malformed,
     0, ""},
    {"AttributeOneByteTooLong", [] { return WithAttribute(XmlDocument::kValueLengthLimit + 1); },
     XmlError::Kind::AttributeTooLong, 2, "name"},
    {"AttributeOfThirtyMegabytes", [] { return WithAttribute(30'000'000); }, XmlError::Kind::AttributeTooLong, 2,
     "name"},
    {"AttributesAtTheLimit", [] { return WithAttributes(XmlDocument::kAttributeLimit); }, XmlError::Kind::Malformed,
     0, ""},
    {"OneAttributeTooMany", [] { return WithAttributes(XmlDocument::kAttributeLimit + 1); },
     XmlError::Kind::TooManyAttributes, 2, "Tile"},
    {"TwoHundredThousandAttributes", [] { return WithAttributes(200'000); }, XmlError::Kind::TooManyAttributes, 2,
     "Tile"},
    // Equals signs in comments, instructions, sections, text and values are
    // no attributes, and a `>` in a value ends no tag.
    {"AttributesAtTheLimitAfterOtherMarkup",
     [] { return WithAttributes(XmlDocument::kAttributeLimit, kMarkupWithoutAttributes.repeated(1'000)); },
     XmlError::Kind::Malformed, 0, ""},
    {"OneAttributeTooManyAfterOtherMarkup",
     [] { return WithAttributes(XmlDocument::kAttributeLimit + 1, kMarkupWithoutAttributes); },
     XmlError::Kind::TooManyAttributes, 2, "Tile"},
    {"AttributeOfFiftyMegabytesInUtf16", [] { return Utf16(WithAttribute(25'000'000)); },
     XmlError::Kind::AttributeTooLong, 2, "name"},
    {"OneAttributeTooManyInUtf16", [] { return Utf16(WithAttributes(XmlDocument::kAttributeLimit + 1)); },
     XmlError::Kind::TooManyAttributes, 2, "Tile"},
    // Read by bytes, the text "\u013C a=" would open a tag and give it an
    // attribute: its first code unit holds the byte of `<`.
    {"AttributesAtTheLimitInUtf16", [] {
         return Utf16(WithAttributes(XmlDocument::kAttributeLimit, QByteArray("\u013C a=").repeated(2'000)));
     },
     XmlError::Kind::Malformed, 0, ""},
    {"TextAtTheLimit", [] { return WithText(XmlDocument::kValueLengthLimit); }, XmlError::Kind::Malformed, 0, ""},
    {"TextOfThirtyMegabytes", [] { return WithText(30'000'000); }, XmlError::Kind::TextTooLong, 2, "Line"},
    // Element 99, on line 101, brings the names to one beyond the limit.
    {"NamesAtTheLimit", [] { return WithNames(XmlDocument::kNameLimit); }, XmlError::Kind::Malformed, 0, ""},
    {"OneNameTooMany", [] { return WithNames(XmlDocument::kNameLimit + 1); }, XmlError::Kind::TooManyNames, 101,
     "e"},
    {"AHundredThousandNames", [] { return WithNames(100'000); }, XmlError::Kind::TooManyNames, 101, "e"},
    {"InstructionNamesAtTheLimit", [] { return WithInstructionNames(XmlDocument::kNameLimit); },
     XmlError::Kind::Malformed, 0, ""},
    {"OneInstructionNameTooMany", [] { return WithInstructionNames(XmlDocument::kNameLimit + 1); },
     XmlError::Kind::TooManyNames, 10'001, "p9999"},
    // Padding inside markup, which no other limit counts: the run from `<`
    // to `>` is measured whole, whitespace and values included.
    {"StartTagPaddedToTheLimit", [] { return PaddedStartTag(XmlDocument::kMarkupLengthLimit); },
     XmlError::Kind::Malformed, 0, ""},
    {"StartTagPaddedOneByteBeyond", [] { return PaddedStartTag(XmlDocument::kMarkupLengthLimit + 1); },
     XmlError::Kind::MarkupTooLong, 2, "Tile"},
    {"StartTagOfThirtyMegabytesOfSpaces", [] { return PaddedStartTag(30'000'000); }, XmlError::Kind::MarkupTooLong,
     2, "Tile"},
    {"StartTagOfTwoLongValues",
     [] {
         const QByteArray value(XmlDocument::kValueLengthLimit, 'v');
         return "<r>\n<Tile a=\"" + value + "\" b=\"" + value + "\"/></r>";
     },
     XmlError::Kind::MarkupTooLong, 2, "Tile"},
    {"EndTagPaddedBeyond",
     [] { return "<r>\n</r" + QByteArray(XmlDocument::kMarkupLengthLimit, '\n') + ">"; },
     XmlError::Kind::MarkupTooLong, 2, ""},
    {"CommentBeyond",
     [] { return "<r>\n<!--" + QByteArray(XmlDocument::kMarkupLengthLimit, ' ') + "--></r>"; },
     XmlError::Kind::MarkupTooLong, 2, ""},
    {"InstructionBeyond",
     [] { return "<r>\n<?p " + QByteArray(XmlDocument::kMarkupLengthLimit, ' ') + "?></r>"; },
     XmlError::Kind::MarkupTooLong, 2, ""},
    {"StartTagPaddedBeyondInUtf16", [] { return Utf16(PaddedStartTag(XmlDocument::kMarkupLengthLimit + 1)); },
     XmlError::Kind::MarkupTooLong, 2, "Tile"},
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class XmlLimitTest : public ::testing::TestWithParam<std::tuple<LimitCase, bool>> {};

TEST_P(XmlLimitTest, ARefusalNamesTheLimitBroken)
{
    const auto& [c, readOnly] = GetParam();
    XmlDocument document;
    document.setReadOnly(readOnly);
    const bool loaded = document.loadFromBytes(c.text());
    if (c.kind == XmlError::Kind::Malformed) {
        EXPECT_TRUE(loaded) << document.error().reason.toStdString();
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(document.error().kind, c.kind) << document.error().reason.toStdString();
    EXPECT_EQ(document.error().line, c.line);
    if (*c.reason) {
        EXPECT_EQ(document.error().reason, QString::fromUtf8(c.reason));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlLimitTest, ::testing::Combine(::testing::ValuesIn(kLimitCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_ReadOnly" : "_Editable");
                         });

} // namespace
} // namespace platform

namespace platform {
namespace {

// The limits hold in every encoding the parser reads: read as bytes, a tag
// in UTF-7 (`+ADw-` for `<`) or EBCDIC shows no markup at all.
struct EncodedLimitCase {
    const char* name;
    QByteArray (*body)();
    XmlError::Kind kind; // Malformed: within the limits, loads
    const char* reason;
};

QByteArray TileWithAttributes(qsizetype count)
{
    QByteArray tag = "<r><Tile";
    for (qsizetype i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return tag + "/></r>";
}

const EncodedLimitCase kEncodedLimitCases[] = {
    {"AttributesAtTheLimit", [] { return TileWithAttributes(XmlDocument::kAttributeLimit); },
     XmlError::Kind::Malformed, ""},
    {"OneAttributeTooMany", [] { return TileWithAttributes(XmlDocument::kAttributeLimit + 1); },
     XmlError::Kind::TooManyAttributes, "Tile"},
    {"TwoHundredThousandAttributes", [] { return TileWithAttributes(200'000); }, XmlError::Kind::TooManyAttributes,
     "Tile"},
    {"AttributeOfFiftyMegabytes", [] { return "<r><Tile name=\"" + QByteArray(50'000'000, 'x') + "\"/></r>"; },
     XmlError::Kind::AttributeTooLong, "name"},
};

class XmlEncodedLimitTest : public ::testing::TestWithParam<std::tuple<EncodedLimitCase, XmlEncoding>> {};

TEST_P(XmlEncodedLimitTest, HoldsWhateverTheEncoding)
{
    const auto& [c, encoding] = GetParam();
    const QByteArray text = EncodedXml(encoding, c.body());
    ASSERT_FALSE(text.isEmpty()) << "iconv cannot write " << encoding.name;
    XmlDocument document;
    document.setReadOnly(true);
    const bool loaded = document.loadFromBytes(text);
    if (c.kind == XmlError::Kind::Malformed) {
        ASSERT_TRUE(loaded) << document.error().reason.toStdString();
        const XmlElement tile = document.root().firstChild();
        EXPECT_EQ(tile.attributes().size(), XmlDocument::kAttributeLimit);
        EXPECT_EQ(tile.attribute(QStringLiteral("a999")), "999");
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(document.error().kind, c.kind) << document.error().reason.toStdString();
    EXPECT_EQ(document.error().line, 2);
    EXPECT_EQ(document.error().reason, QString::fromUtf8(c.reason));
}

std::string EncodingCaseName(const XmlEncoding& encoding)
{
    std::string name = encoding.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name + (*encoding.mark ? "_Marked" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlEncodedLimitTest,
                         ::testing::Combine(::testing::ValuesIn(kEncodedLimitCases),
                                            ::testing::ValuesIn(EveryXmlEncoding())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + EncodingCaseName(std::get<1>(info.param));
                         });

// A document in an encoding no converter reads is refused as such, and one
// with bytes its encoding does not have says so: neither reaches the parser.
TEST(XmlEncodingTest, AnEncodingNoConverterReadsIsRefused)
{
    XmlDocument document;
    EXPECT_FALSE(document.loadFromBytes("<?xml version=\"1.0\" encoding=\"x-no-such-thing\"?><r/>"));
    EXPECT_EQ(document.error().code, XML_ERR_UNSUPPORTED_ENCODING);
    EXPECT_EQ(document.error().reason, QStringLiteral("x-no-such-thing"));
    EXPECT_EQ(XmlParseFaultOf(document.error().code), XmlParseFault::UnknownEncoding);
    EXPECT_FALSE(document.loadFromBytes("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<r a=\"\xFF\"/>"));
    EXPECT_EQ(document.error().code, XML_ERR_INVALID_ENCODING);
    EXPECT_EQ(document.error().line, 2);
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// A reader's own count of one element is kept while the text is read: the
// first element of that name beyond the limit stops the read where it
// starts, whatever follows.
struct CountLimitCase {
    const char* name;
    QByteArray text;
    bool refused;
    int line;
};

QByteArray Areas(int count, const QByteArray& name = "Area")
{
    return "<r>\n<List>" + ("<" + name + "/>").repeated(count) + "</List>\n<Area/></r>";
}

const CountLimitCase kCountLimitCases[] = {
    {"AtTheLimit", Areas(3).replace("\n<Area/>", ""), false, 0},
    {"OneBeyondOnItsLine", Areas(3), true, 3},
    {"ManyBeyondStopAtTheFirst", Areas(100'000) + "<", true, 2},
    {"OtherNamesAreNotCounted", Areas(100'000, "Tile").replace("\n<Area/>", ""), false, 0},
    {"PrefixedNamesCountAsTheirLocalName", Areas(4, "p:Area").replace("<r>", "<r xmlns:p=\"u\">"), true, 2},
};

void PrintTo(const CountLimitCase& c, std::ostream* os) { *os << c.name; }

class XmlCountLimitTest : public ::testing::TestWithParam<CountLimitCase> {};

TEST_P(XmlCountLimitTest, StopsTheReadAtTheFirstElementBeyond)
{
    const CountLimitCase& c = GetParam();
    XmlDocument document;
    document.setReadOnly(true);
    document.setElementCountLimit(QStringLiteral("Area"), 3);
    const bool loaded = document.loadFromBytes(c.text);
    EXPECT_EQ(loaded, !c.refused) << document.error().reason.toStdString();
    if (!c.refused)
        return;
    EXPECT_EQ(document.error().kind, XmlError::Kind::TooManyNamed);
    EXPECT_EQ(document.error().reason, QStringLiteral("Area"));
    EXPECT_EQ(document.error().line, c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlCountLimitTest, ::testing::ValuesIn(kCountLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A NUL is no character of XML: a text in UTF-16 or UTF-32 that neither a
// byte-order mark nor a declaration shows, read as bytes, is refused where
// the first stands as a character the text may not hold, not taken for an
// empty text; a name never carries one into a message.
struct NulCase {
    const char* name;
    QByteArray text;
    int line;
};

const NulCase kNulCases[] = {
    {"Utf16WithoutMarkOrDeclaration", QByteArray("<\0r\0/\0>\0", 8), 1},
    {"Utf16BigEndianWithoutMarkOrDeclaration", QByteArray("\0<\0r\0/\0>", 8), 1},
    {"InAnElementNameOfTooManyAttributes", "<r>\n<Ti" + QByteArray(1, '\0') + "le" + WithAttributes(1'001).mid(9), 2},
};

void PrintTo(const NulCase& c, std::ostream* os) { *os << c.name; }

class XmlNulTest : public ::testing::TestWithParam<NulCase> {};

TEST_P(XmlNulTest, IsRefusedAsACharacterXmlHasNot)
{
    XmlDocument document;
    EXPECT_FALSE(document.loadFromBytes(GetParam().text));
    EXPECT_EQ(document.error().kind, XmlError::Kind::Malformed);
    EXPECT_EQ(XmlParseFaultOf(document.error().code), XmlParseFault::BadCharacter);
    EXPECT_EQ(document.error().line, GetParam().line);
    EXPECT_FALSE(document.error().reason.contains(QChar(0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlNulTest, ::testing::ValuesIn(kNulCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
