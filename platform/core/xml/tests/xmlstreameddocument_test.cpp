#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "xml/XmlStreamedDocument.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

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
    // Each child made into a later section too, flushed in turn with the
    // first (as areas are written while their tiles are): set aside until
    // the sections before it are written.
    bool laterToo = false;
    // The sections flushed once before any child is made.
    bool flushedEmpty = false;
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

// A section between the streamed one and the later one, and one after them.
XmlElement MakeMiddleAndLater(XmlElement root)
{
    root.appendChild(QStringLiteral("Middle")).setAttribute(QStringLiteral("v"), kAwkward);
    XmlElement later = root.appendChild(QStringLiteral("Later"));
    later.setAttribute(QStringLiteral("level"), QStringLiteral("7"));
    return later;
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
    XmlElement later = MakeMiddleAndLater(document.root());
    for (int i = 0; i < c.children + (c.heldAfterFlush ? 1 : 0); ++i) {
        c.child(list, i);
        if (c.laterToo)
            c.child(later, i);
    }
    MakeAfter(document.root());
    return document.toBytes();
}

// spillFolder: where the later section is set aside; none keeps it in
// memory.
QByteArray Streamed(const StreamedCase& c, const QString& spillFolder)
{
    QByteArray text;
    XmlStreamedDocument document(
        QStringLiteral("Root"), 0,
        [&text](QByteArrayView piece) {
            text += piece;
            return true;
        },
        spillFolder);
    MakeRoot(document.root());
    XmlElement list = document.root().appendChild(QStringLiteral("List"));
    list.setAttribute(QStringLiteral("level"), QStringLiteral("3"));
    XmlElement later = MakeMiddleAndLater(document.root());
    if (c.flushedEmpty) {
        EXPECT_TRUE(document.flushChildren(list));
        EXPECT_TRUE(document.flushChildren(later));
    }
    for (int i = 0; i < c.children; ++i) {
        c.child(list, i);
        if (c.laterToo)
            c.child(later, i);
        EXPECT_TRUE(document.flushChildren(list));
        EXPECT_TRUE(document.flushChildren(later));
    }
    if (c.heldAfterFlush) {
        c.child(list, c.children);
        if (c.laterToo)
            c.child(later, c.children);
    }
    MakeAfter(document.root());
    EXPECT_TRUE(document.finish());
    return text;
}

class StreamedDocument : public testing::TestWithParam<StreamedCase> {};

TEST_P(StreamedDocument, WritesTheBytesOfTheWholeDocument)
{
    const QByteArray whole = Whole(GetParam());
    ASSERT_FALSE(whole.isEmpty());
    QTemporaryDir spill;
    ASSERT_TRUE(spill.isValid());
    EXPECT_EQ(Streamed(GetParam(), spill.path()), whole);
    EXPECT_EQ(Streamed(GetParam(), QString()), whole) << "kept in memory";
    EXPECT_TRUE(QDir(spill.path()).isEmpty()) << "the set-aside text leaves no file";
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
    {"FlushedWhileEmpty", 0, false, Entry, false, true},
    {"FlushedEmptyThenAnEntryHeld", 0, true, Entry, true, true},
    {"TwoSectionsOneEntry", 1, false, Entry, true},
    {"TwoSectionsManyEntries", 50, true, Entry, true},
    {"TwoSectionsOverSeveralPieces", 300, true,
     [](XmlElement& list, int index) {
         Entry(list, index);
         list.appendChild(QStringLiteral("Long")).setAttribute(QStringLiteral("v"), QString(5000, QChar(u'ž')));
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(XmlStreamedDocument, StreamedDocument, testing::ValuesIn(kStreamedCases),
                         [](const testing::TestParamInfo<StreamedCase>& info) { return info.param.name; });

// Four elements an entry: the root, Before with Inner and List make four
// more. The limit is counted as the elements are flushed, so a maker stops
// where it is passed.
// With a sink or without (counted only), the document counts the same elements
// and stops at the same entry.
class StreamedCount : public testing::TestWithParam<bool> {};

TEST_P(StreamedCount, CountsTheElementsAsTheLoadWouldAndStopsPastItsLimit)
{
    QByteArray text;
    XmlStreamedDocument::Sink sink;
    if (GetParam())
        sink = [&text](QByteArrayView piece) {
            text += piece;
            return true;
        };
    XmlStreamedDocument document(QStringLiteral("Root"), 4 * 10, sink);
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
    EXPECT_EQ(document.root().keepsValues(), GetParam()) << "a document only counted drops its values";
    EXPECT_TRUE(document.finish());
    EXPECT_EQ(text, GetParam() ? whole.toBytes() : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(XmlStreamedDocument, StreamedCount, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Written" : "Counted"); });

} // namespace
} // namespace platform
