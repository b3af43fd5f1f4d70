/*
 * Checks that a name is opened for reading only when a regular file lies there, and that anything
 * else is reported by its kind with nothing left open. One table drives RegularFile under both
 * link rules; a second sends special files through KindOfFile, OpenRegularFile and the XML reader.
 * The opens of the second table run under a watchdog, because a pipe without a writer could block
 * them for good. Each test builds its files in a temporary folder of its own, which is removed
 * when the test ends.
 */
#include "files/RegularFile.h"

#include "xml/XmlDocument.h"

#include "NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// What lies at the name: made in the folder, and what the open says of it.
struct KindCase
{
    const char* name;
    // A plain function pointer, so a lambda in the table must capture nothing. It may leave the
    // path empty, as the Missing row does.
    void (*make)(const QString& path);
    LinkRule links;
    FileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The file is closed, and its buffer written out, when the QFile goes out of scope, so the content
// is on disk before the test opens it.
void Regular(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
}

// The target is stored as given and not checked. A relative one is resolved from the link's own
// folder, not from the working directory.
void LinkTo(const char* target, const QString& path)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(path).constData()), 0);
}

const KindCase kKindCases[] = {
    {"RegularFile", Regular, LinkRule::Refuse, FileKind::Regular},
    {"Missing", [](const QString&) {}, LinkRule::Follow, FileKind::Missing},
    {"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, LinkRule::Follow, FileKind::Folder},
    // Opened for reading, a FIFO without a writer would wait for one.
    {"Fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     LinkRule::Follow, FileKind::Pipe},
    {"LinkToDevZero", [](const QString& path) { LinkTo("/dev/zero", path); }, LinkRule::Follow, FileKind::Device},
    {"LinkToARegularFileFollowed",
     [](const QString& path) {
         // The test's path ends in "x", so this makes "x.real" beside it, the name the link below
         // points to. Renaming the file in the test would leave the link dangling.
         Regular(path + QStringLiteral(".real"));
         LinkTo("x.real", path);
     },
     LinkRule::Follow, FileKind::Regular},
    {"LinkToARegularFileRefused",
     [](const QString& path) {
         // The same layout as the row before; only the link rule differs, so the changed result
         // comes from the rule alone.
         Regular(path + QStringLiteral(".real"));
         LinkTo("x.real", path);
     },
     LinkRule::Refuse, FileKind::Link},
};

class RegularFileKind : public testing::TestWithParam<KindCase>
{
};

TEST_P(RegularFileKind, IsOpenedOnlyWhenRegular)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("x"));
    GetParam().make(path);

    RegularFile file(QFile::encodeName(path), GetParam().links);

    EXPECT_EQ(file.Kind(), GetParam().kind);
    EXPECT_EQ(file.IsOpen(), GetParam().kind == FileKind::Regular);
    // The limit of 100 is well above the 7 bytes written, so a missing result here comes from the
    // kind and not from the size.
    const std::optional<QByteArray> content = file.ReadAll(100);
    EXPECT_EQ(content.has_value(), GetParam().kind == FileKind::Regular);
    if (content) {
        EXPECT_EQ(*content, "content");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegularFileKind, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileSize, AFileLargerThanTheLimitIsNotRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large"));
    QFile large(path);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // A hole of 440 MB: reading it whole would take as much memory.
    ASSERT_TRUE(large.resize(qint64(440) << 20));
    large.close();

    RegularFile file(QFile::encodeName(path));
    // The limit is 1 MiB against 440 MiB. IsTooLarge then tells this refusal from a file that
    // could not be opened.
    EXPECT_FALSE(file.ReadAll(qint64(1) << 20));
    EXPECT_TRUE(file.IsTooLarge());

    // Cut to exactly the limit, the file must be read: the limit is inclusive. If nothing is read,
    // "none" gives size 4 and the check fails without touching an empty optional.
    ASSERT_TRUE(QFile::resize(path, 100));
    RegularFile exact(QFile::encodeName(path));
    EXPECT_EQ(exact.ReadAll(100).value_or("none").size(), 100);
}


using quarntest::NonRegularFile;

// The kind is stated apart from what is made because the two can differ: a link to /dev/zero is
// reported as the device it leads to.
struct SpecialCase {
    const char* name;
    NonRegularFile made;
    FileKind kind;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

const SpecialCase kSpecialCases[] = {
    {"PipeNobodyWritesInto", NonRegularFile::Pipe, FileKind::Pipe},
    {"LinkToDevZero", NonRegularFile::LinkToDevZero, FileKind::Device},
    {"Socket", NonRegularFile::Socket, FileKind::Socket},
    {"Folder", NonRegularFile::Folder, FileKind::Folder},
};

class NotARegularFile : public testing::TestWithParam<SpecialCase>
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its special file.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, Path()));
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("plan.xml")); }

private:
    QTemporaryDir m_dir;
};

TEST_P(NotARegularFile, IsRefusedWithItsKindBeforeAnythingIsRead)
{
    const QString path = Path();
    EXPECT_EQ(KindOfFile(path), GetParam().kind);
    // The callback hands back one text, so the kind's number and the open state are joined in it
    // and compared together; no text means that the open did not end.
    const std::optional<std::string> opened = quarntest::RunWithWatchdog([&path] {
        QFile file;
        const FileKind kind = OpenRegularFile(path, file);
        return std::to_string(int(kind)) + (file.isOpen() ? " open" : " closed");
    });
    ASSERT_TRUE(opened) << "the open did not end";
    EXPECT_EQ(*opened, std::to_string(int(GetParam().kind)) + " closed");
}

// Every XML file the programs read (projects, pattern files, host project
// lists, catalogues to import) is loaded here.
TEST_P(NotARegularFile, IsRefusedByTheXmlReaderAsUnreadable)
{
    const QString path = Path();
    const std::optional<std::string> loaded = quarntest::RunWithWatchdog([&path] {
        XmlDocument document;
        const bool read = document.load(path);
        // Three outcomes are kept apart, so a file that was opened and then failed for another
        // reason shows up as "other" and does not pass as unreadable.
        return std::string(read ? "read" : document.error().kind == XmlError::Kind::Unreadable ? "unreadable"
                                                                                              : "other");
    });
    ASSERT_TRUE(loaded) << "the load did not end";
    EXPECT_EQ(*loaded, "unreadable");
}

INSTANTIATE_TEST_SUITE_P(Cases, NotARegularFile, testing::ValuesIn(kSpecialCases),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

TEST(RegularFile, OpensBlockingAndReadsItsContentThroughALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("<QuarnDoc/>");
    // Closing writes out QFile's buffer; without it the read through the link could find an empty
    // file.
    written.close();
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(path, link));

    QFile file;
    ASSERT_EQ(OpenRegularFile(link, file), FileKind::Regular);
    EXPECT_EQ(file.readAll(), "<QuarnDoc/>");
    // The same QFile, still open from the link, is passed again: a failed open must leave it
    // closed and not holding the earlier file.
    EXPECT_EQ(OpenRegularFile(dir.filePath(QStringLiteral("none.xml")), file), FileKind::Missing);
    EXPECT_FALSE(file.isOpen());
}

} // namespace
} // namespace platform
