#include "files/RegularFile.h"

#include "xml/XmlDocument.h"

#include "SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

using quarntest::SpecialFile;

struct SpecialCase {
    const char* name;
    SpecialFile made;
    FileKind kind;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

const SpecialCase kSpecialCases[] = {
    {"PipeNobodyWritesInto", SpecialFile::Pipe, FileKind::Pipe},
    {"LinkToDevZero", SpecialFile::LinkToDevZero, FileKind::Device},
    {"Socket", SpecialFile::Socket, FileKind::Socket},
    {"Folder", SpecialFile::Folder, FileKind::Folder},
};

class NotARegularFile : public testing::TestWithParam<SpecialCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(quarntest::MakeSpecialFile(GetParam().made, Path()));
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("plan.xml")); }

private:
    QTemporaryDir m_dir;
};

TEST_P(NotARegularFile, IsRefusedWithItsKindBeforeAnythingIsRead)
{
    const QString path = Path();
    EXPECT_EQ(KindOfFile(path), GetParam().kind);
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
    written.close();
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(path, link));

    QFile file;
    ASSERT_EQ(OpenRegularFile(link, file), FileKind::Regular);
    EXPECT_EQ(file.readAll(), "<QuarnDoc/>");
    EXPECT_EQ(OpenRegularFile(dir.filePath(QStringLiteral("none.xml")), file), FileKind::Missing);
    EXPECT_FALSE(file.isOpen());
}

} // namespace
} // namespace platform
