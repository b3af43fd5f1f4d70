/*
 * Checks which folder and ini file ChooseDataFolder picks, depending on what already lies in the
 * user's and the common folder. Each case points APPDATA and PROGRAMDATA at two temporary folders
 * of its own, writes the files its table row names, calls the function once, and compares both the
 * returned paths and the files left on disk. The variables belong to the whole process, so they
 * must be set before the call, and TearDown removes them.
 */
#include "DataFolderChoice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ostream>

namespace {

// Creates the missing parent folders first. ASSERT_TRUE needs a function returning void, and a
// failure leaves only this helper: the calling test goes on.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so a missing ini still fails the comparison with a
// row's non-empty text.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Expect { UserFolder, AppDataItself };

struct Case {
    const char* name;
    const char* iniName;
    const char* userIni;   // null: none in the user's folder
    const char* commonIni; // null: none in the common folder
    bool blockUserFolder;  // a file stands where the user's folder would go
    Expect folder;
    const char* iniAfter;  // the user's ini afterwards; null: none
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// With the user's folder blocked, a row expects no ini afterwards even where a common one exists:
// the defaults are not copied into the APPDATA folder itself.
const Case kCases[] = {
    {"UserIniOnly", "quarn.ini", "[GUI]\nTheme=1\n", nullptr, false, Expect::UserFolder, "[GUI]\nTheme=1\n"},
    {"CommonIniIsCopiedIntoTheUsersFolder", "quarn.ini", nullptr, "[GUI]\nTheme=4\n", false, Expect::UserFolder,
     "[GUI]\nTheme=4\n"},
    {"BothIniFilesTheUsersWins", "quarn.ini", "[GUI]\nTheme=1\n", "[GUI]\nTheme=4\n", false, Expect::UserFolder,
     "[GUI]\nTheme=1\n"},
    {"NeitherCreatesTheUsersFolder", "quarn.ini", nullptr, nullptr, false, Expect::UserFolder, nullptr},
    {"UncreatableFolderUsesAppDataItself", "quarn.ini", nullptr, "[GUI]\nTheme=4\n", true, Expect::AppDataItself, nullptr},
    {"EditorCommonIniIsCopied", "quarnedit.ini", nullptr, "[QUARN]\nQuarnINI=/q.ini\n", false, Expect::UserFolder,
     "[QUARN]\nQuarnINI=/q.ini\n"},
    {"EditorUserIniWins", "quarnedit.ini", "[Global]\n", "[QUARN]\nQuarnINI=/q.ini\n", false, Expect::UserFolder,
     "[Global]\n"},
    {"EditorUncreatableFolderUsesAppDataItself", "quarnedit.ini", nullptr, nullptr, true, Expect::AppDataItself,
     nullptr},
};

class DataFolderChoiceTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        qputenv("APPDATA", appData.path().toUtf8());
        qputenv("PROGRAMDATA", programData.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("APPDATA");
        qunsetenv("PROGRAMDATA");
    }

    QString UserFolder() const { return appData.filePath(QStringLiteral("vyomira/QUARN")); }
    QString CommonIni() const
    {
        return programData.filePath(QStringLiteral("vyomira/QUARN/") + QString::fromLatin1(GetParam().iniName));
    }

    QTemporaryDir appData;
    QTemporaryDir programData;
};

TEST_P(DataFolderChoiceTest, PicksTheFolder)
{
    const Case& c = GetParam();
    const QString iniName = QString::fromLatin1(c.iniName);
    if (c.userIni)
        WriteFile(UserFolder() + u'/' + iniName, c.userIni);
    if (c.commonIni)
        WriteFile(CommonIni(), c.commonIni);
    // A plain file named "vyomira" keeps the folder "vyomira/QUARN" from being created. Such a row
    // must leave userIni null, since writing that ini would already have made "vyomira" a folder.
    if (c.blockUserFolder)
        WriteFile(appData.filePath(QStringLiteral("vyomira")), "not a folder");

    const DataFolderChoice choice = ChooseDataFolder(iniName);

    const QString expected = c.folder == Expect::UserFolder ? UserFolder() : appData.path();
    // cleanPath on both sides keeps doubled or trailing slashes from counting as a difference.
    EXPECT_EQ(QDir::cleanPath(choice.dataFolder), QDir::cleanPath(expected));
    EXPECT_EQ(QDir::cleanPath(choice.iniPath), QDir::cleanPath(expected + u'/' + iniName));
    EXPECT_TRUE(QFileInfo(choice.dataFolder).isDir());
    if (c.iniAfter) {
        EXPECT_EQ(ReadFile(choice.iniPath), QByteArray(c.iniAfter));
    } else {
        EXPECT_FALSE(QFile::exists(choice.iniPath));
    }
    // The common folder only gives defaults: it is never written.
    if (c.commonIni) {
        EXPECT_EQ(ReadFile(CommonIni()), QByteArray(c.commonIni));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DataFolderChoiceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
