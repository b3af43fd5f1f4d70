/*
 * Runs the string-table merger as a separate process on small tables written to a temporary
 * folder, then checks its exit code, its error output and the merged file. A fixture object is
 * created for each test, so tables and output of one test do not reach another. The bad tables
 * must end in exit code 1 with a message naming file and line.
 */
#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the build's string-table merger over tables made in the test.
class MergeStringsTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(m_folder.path()).filePath(name);
        QFile file(path);
        // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Leaving the function closes the file, so the merger sees the full
        // content.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    int merge(const QStringList& inputs)
    {
        QProcess process;
        // The merger takes the output path first, then the inputs in order.
        process.start(QString::fromUtf8(QUARN_MERGE_STRINGS), QStringList{output()} + inputs);
        EXPECT_TRUE(process.waitForFinished());
        m_errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QString output() const { return QDir(m_folder.path()).filePath("merged.tsv"); }

    QByteArray merged() const
    {
        QFile file(output());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QString m_errors;
};

TEST_F(MergeStringsTest, WritesTheLinesOfAllTablesAndDropsComments)
{
    const QString a = write("a.tsv", "# captions\r\n1\tone\\n\r\n\r\n");
    const QString b = write("b.tsv", "2\ttwo\tand tab\n3\t\n");
    ASSERT_EQ(merge({a, b}), 0) << m_errors.toStdString();
    // The escape \n stays as two characters, while the real line end loses its carriage return.
    EXPECT_EQ(merged(), "1\tone\\n\n2\ttwo\tand tab\n3\t\n");
}

struct BadTableCase {
    const char* name;
    std::vector<const char*> tables;
    const char* error;
};

void PrintTo(const BadTableCase& c, std::ostream* os) { *os << c.name; }

const std::vector<BadTableCase> kBadTables = {
    {"DuplicateIdInTwoFiles", {"1\tone\n", "\n1\tagain\n"}, "t1.tsv:2: string id 1 is already defined at "},
    {"DuplicateIdInOneFile", {"5\ta\n5\tb\n"}, "t0.tsv:2: string id 5 is already defined at "},
    {"LineWithoutTab", {"1 one\n"}, "t0.tsv:1: expected a numeric id"},
    {"IdThatIsNoNumber", {"x1\tone\n"}, "t0.tsv:1: expected a numeric id"},
    {"IdTooLarge", {"4294967296\tone\n"}, "t0.tsv:1: expected a numeric id"},
};

class MergeStringsBadTableTest : public MergeStringsTest,
                                 public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(MergeStringsBadTableTest, FailsTheBuildNamingTheLine)
{
    QStringList inputs;
    for (const char* table : GetParam().tables)
        inputs.append(write(QStringLiteral("t%1.tsv").arg(inputs.size()), table));
    EXPECT_EQ(merge(inputs), 1);
    EXPECT_TRUE(m_errors.contains(QLatin1String(GetParam().error))) << m_errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeStringsBadTableTest, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
