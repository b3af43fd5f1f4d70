#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "xml/XmlStreamedDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace platform {
namespace {

// Values that libxml2 escapes, or writes as they are, in attributes and text.
const QString kAwkward = QStringLiteral("a&b<c>d\"e'f\tg\nh\ri Žluťoučký kůň € 𝄞");

// What one section of the document gets, made into the section element;
// called once per child so that the streamed document can flush in between.
using SectionChild = std::function<void(XmlElement& section, int index)>;

struct StreamedCase {
    const char* name;
    int children;         // made into the streamed section
    bool heldAfterFlush;  // a last child made after the last flush
    SectionChild child;
};

void PrintTo(const StreamedCase& c, std::ostream* os)
{
    *os << c.name;
}

// The root's attributes, a section before the streamed one, the streamed
// section (`List`) and one after it.
void MakeRoot(XmlElement root)
{
    root.setAttribute(QStringLiteral("quarn"), QStringLiteral("QUARN 3.1"));
    root.setAttribute(QStringLiteral("name"), kAwkward);
    XmlElement before = root.appendChild(QStringLiteral("Before"));
    before.setAttribute(QStringLiteral("v"), QStringLiteral("1"));
    before.appendChild(QStringLiteral("Inner")).setText(kAwkward);
}

void MakeAfter(XmlElement root)
{
    root.appendChild(QStringLiteral("After")).appendChild(QStringLiteral("Empty"));
}

QByteArray Whole(const StreamedCase& c)
{
    XmlDocument document = XmlDocument::create(QStringLiteral("Root"));
    MakeRoot(document.root());
    XmlElement list = document.root().appendChild(QStringLiteral("List"));
    list.setAttribute(QStringLiteral("level"), QStringLiteral("3"));
    for (int i = 0; i < c.children + (c.heldAfterFlush ? 1 : 0); ++i)
        c.child(list, i);
    MakeAfter(document.root());
    return document.toBytes();
}

QByteArray Streamed(const StreamedCase& c)
{
    XmlStreamedDocument document(QStringLiteral("Root"), 0);
    MakeRoot(document.root());
    XmlElement list = document.root().appendChild(QStringLiteral("List"));
    list.setAttribute(QStringLiteral("level"), QStringLiteral("3"));
    for (int i = 0; i < c.children; ++i) {
        c.child(list, i);
        EXPECT_TRUE(document.flushChildren(list));
    }
    if (c.heldAfterFlush)
        c.child(list, c.children);
    MakeAfter(document.root());
    return document.takeBytes();
}

class StreamedDocument : public testing::TestWithParam<StreamedCase> {};

TEST_P(StreamedDocument, WritesTheBytesOfTheWholeDocument)
{
    const QByteArray whole = Whole(GetParam());
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(Streamed(GetParam()), whole);
}

void Entry(XmlElement& list, int index)
{
    XmlElement entry = list.appendChild(QStringLiteral("Entry"));
    entry.setAttribute(QStringLiteral("id"), QString::number(index));
    entry.setAttribute(QStringLiteral("text"), kAwkward);
    XmlElement geometry = entry.appendChild(QStringLiteral("Geometry"));
    geometry.appendChild(QStringLiteral("Vertex")).setAttribute(QStringLiteral("X"), QString::number(-index));
    entry.appendChild(QStringLiteral("Empty"));
}

const StreamedCase kStreamedCases[] = {
    {"NothingStreamed", 0, false, Entry},
    {"OneEntry", 1, false, Entry},
    {"ManyEntries", 50, false, Entry},
    {"AnEntryStillHeld", 3, true, Entry},
    {"OnlyAnEntryHeld", 0, true, Entry},
    // Past the megabyte a piece of flushed text holds.
    {"EntriesOverSeveralPieces", 300, true,
     [](XmlElement& list, int index) {
         Entry(list, index);
         list.appendChild(QStringLiteral("Long")).setAttribute(QStringLiteral("v"), QString(5000, QChar(u'ž')));
     }},
    {"TextBesideEntries", 4, true,
     [](XmlElement& list, int index) {
         Entry(list, index);
         list.appendChild(QStringLiteral("Note")).setText(kAwkward + QString::number(index));
     }},
};

INSTANTIATE_TEST_SUITE_P(XmlStreamedDocument, StreamedDocument, testing::ValuesIn(kStreamedCases),
                         [](const testing::TestParamInfo<StreamedCase>& info) { return info.param.name; });

// Four elements an entry: the root, Before with Inner and List make four
// more. The limit is counted as the elements are flushed, so a maker stops
// where it is passed.
TEST(XmlStreamedDocument, CountsTheElementsAsTheLoadWouldAndStopsPastItsLimit)
{
    const StreamedCase c{"", 0, false, Entry};
    XmlStreamedDocument document(QStringLiteral("Root"), 4 * 10);
    MakeRoot(document.root());
    XmlElement list = document.root().appendChild(QStringLiteral("List"));
    int flushed = 0;
    while (flushed < 100) {
        Entry(list, flushed++);
        if (!document.flushChildren(list))
            break;
    }
    EXPECT_EQ(flushed, 11) << "the eleventh entry passes the limit";
    EXPECT_EQ(document.elementCount(), 4 + 4 * 11);

    XmlDocument whole = XmlDocument::create(QStringLiteral("Root"));
    MakeRoot(whole.root());
    XmlElement wholeList = whole.root().appendChild(QStringLiteral("List"));
    for (int i = 0; i < 11; ++i)
        Entry(wholeList, i);
    EXPECT_EQ(whole.elementCount(), document.elementCount());
    EXPECT_EQ(document.takeBytes(), whole.toBytes());
}

} // namespace
} // namespace platform
