/*
 * Checks where LinkTarget leads when a link is followed before its file exists. Each case's make
 * function lays its links below a fresh temporary root, then the one test body asks for work/p.xml
 * and compares the answer with that root plus the expected path. Both folders are made before the
 * links, which are created inside work/.
 */
#include "files/LinkTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Links in work/ made before the file they lead to; the file is to be
// real/p.xml.
struct LinkCase {
    const char* name;
    void (*make)(const QString& root);
    const char* expected; // below the root; empty: none (a loop)
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// A failed assertion leaves Link only, so the rest of the case still runs.
void Link(const QString& to, const QString& at) { ASSERT_TRUE(QFile::link(to, at)); }

const LinkCase kLinkCases[] = {
    {"RelativeToTheLinksFolder", [](const QString& root) { Link("../real/p.xml", root + "/work/p.xml"); },
     "real/p.xml"},
    {"Absolute", [](const QString& root) { Link(root + "/real/p.xml", root + "/work/p.xml"); }, "real/p.xml"},
    {"ThroughALinkedFolder",
     [](const QString& root) {
         Link(root + "/real", root + "/work/dir");
         // Two links are followed here: work/p.xml leads to work/dir/p.xml, and work/dir leads to
         // real, which gives real/p.xml.
         Link("dir/p.xml", root + "/work/p.xml");
     },
     "real/p.xml"},
    {"LinkToALink",
     [](const QString& root) {
         Link("../real/p.xml", root + "/work/next.xml");
         Link("next.xml", root + "/work/p.xml");
     },
     "real/p.xml"},
    {"NoLink", [](const QString&) {}, "work/p.xml"},
    {"Loop",
     [](const QString& root) {
         Link("q.xml", root + "/work/p.xml");
         Link("p.xml", root + "/work/q.xml");
     },
     ""},
};

class LinkAheadOfItsFile : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkAheadOfItsFile, LeadsWhereTheFileWillBe)
{
    QTemporaryDir dir;
    // The temporary folder may itself lie behind a link, so the root is resolved first; otherwise
    // the text comparison below could fail for a correct target.
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("real")) && QDir(root).mkpath(QStringLiteral("work")));
    GetParam().make(root);
    const std::optional<QString> target = LinkTarget(root + QStringLiteral("/work/p.xml"));
    if (!*GetParam().expected) {
        EXPECT_FALSE(target);
        return;
    }
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, root + u'/' + QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkAheadOfItsFile, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

} // namespace
} // namespace platform
