#include "files/FileMadeAside.h"

#include "files/AtomicWrite.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace platform {
namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct AsideCase {
    const char* name;
    // The path the writer is given; the file it names is plan.dxf in the
    // folder "real".
    QString given;
};

void PrintTo(const AsideCase& c, std::ostream* os) { *os << c.name; }

class FileMadeAsideByAKilledWriter : public testing::TestWithParam<AsideCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("real")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("work")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../real/plan.dxf"), Path(QStringLiteral("work/link.dxf"))));
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The writer is killed while a whole drawing lies aside: the next write of
// the target, through the link or not, leaves the target alone beside it.
TEST_P(FileMadeAsideByAKilledWriter, GoesWithTheNextWriteOfTheTarget)
{
    const QString given = Path(GetParam().given);
    const quarntest::ChildEnd end = quarntest::RunInChild([&given] {
        const FileMadeAside aside(given);
        QFile file(aside.Path());
        if (!aside.Path().isEmpty() && file.open(QIODevice::WriteOnly) && file.write("0\nSECTION\n") > 0) {
            file.close();
            ::raise(SIGKILL);
        }
        return 1;
    });
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
    const QStringList left = Entries(Path(QStringLiteral("real")));
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.front().startsWith(AtomicWriteTemporaryPrefix(QStringLiteral("plan.dxf")))) << left.front().toStdString();
    EXPECT_EQ(Entries(Path(QStringLiteral("work"))), QStringList{QStringLiteral("link.dxf")});

    ASSERT_TRUE(WriteFileAtomically(given, "drawing"));
    EXPECT_EQ(Entries(Path(QStringLiteral("real"))), QStringList{QStringLiteral("plan.dxf")});
}

INSTANTIATE_TEST_SUITE_P(Cases, FileMadeAsideByAKilledWriter,
                         testing::Values(AsideCase{"Target", QStringLiteral("real/plan.dxf")},
                                         AsideCase{"ThroughALink", QStringLiteral("work/link.dxf")}),
                         [](const testing::TestParamInfo<AsideCase>& info) { return info.param.name; });

// While its writer lives, another write of the target leaves it alone; it
// goes with the object.
TEST(FileMadeAside, IsKeptWhileItsWriterLivesAndGoesWithIt)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("plan.dxf"));
    QString made;
    {
        const FileMadeAside aside(target);
        made = aside.Path();
        ASSERT_FALSE(made.isEmpty());
        ASSERT_TRUE(WriteFileAtomically(target, "drawing"));
        EXPECT_TRUE(QFile::exists(made));
    }
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("plan.dxf")});
}

} // namespace
} // namespace platform
