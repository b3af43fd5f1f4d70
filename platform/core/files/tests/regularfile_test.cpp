#include "files/RegularFile.h"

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
    void (*make)(const QString& path);
    LinkRule links;
    ReadRefusal refusal;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

void Regular(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
}

void LinkTo(const char* target, const QString& path)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(path).constData()), 0);
}

const KindCase kKindCases[] = {
    {"RegularFile", Regular, LinkRule::Refuse, ReadRefusal::None},
    {"Missing", [](const QString&) {}, LinkRule::Follow, ReadRefusal::Missing},
    {"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, LinkRule::Follow, ReadRefusal::Folder},
    // Opened for reading, a FIFO without a writer would wait for one.
    {"Fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     LinkRule::Follow, ReadRefusal::NotRegular},
    {"LinkToDevZero", [](const QString& path) { LinkTo("/dev/zero", path); }, LinkRule::Follow,
     ReadRefusal::NotRegular},
    {"LinkToARegularFileFollowed",
     [](const QString& path) {
         Regular(path + QStringLiteral(".real"));
         LinkTo("x.real", path);
     },
     LinkRule::Follow, ReadRefusal::None},
    {"LinkToARegularFileRefused",
     [](const QString& path) {
         Regular(path + QStringLiteral(".real"));
         LinkTo("x.real", path);
     },
     LinkRule::Refuse, ReadRefusal::Link},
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

    EXPECT_EQ(file.Refusal(), GetParam().refusal);
    EXPECT_EQ(file.IsOpen(), GetParam().refusal == ReadRefusal::None);
    const std::optional<QByteArray> content = file.ReadAll(100);
    EXPECT_EQ(content.has_value(), GetParam().refusal == ReadRefusal::None);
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
    EXPECT_FALSE(file.ReadAll(qint64(1) << 20));
    EXPECT_EQ(file.Refusal(), ReadRefusal::TooLarge);

    ASSERT_TRUE(QFile::resize(path, 100));
    RegularFile exact(QFile::encodeName(path));
    EXPECT_EQ(exact.ReadAll(100).value_or("none").size(), 100);
}

} // namespace
} // namespace platform
