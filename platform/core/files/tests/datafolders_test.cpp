/*
 * Checks where UserDataFolder, CommonDataFolder and RuntimeFolder look, given a set of environment
 * variables. Each folder case clears the variables, sets its own, puts empty ini files where it
 * wants them and then compares both answers with the expected paths. The environment belongs to
 * the whole process, so an Environment object holds the old values for the length of one case and
 * puts them back when it goes.
 */
#include "files/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace platform {
namespace {

// The destructor restores these names and no others, so a variable that a new case sets has to be
// listed here too.
const char* const kVariables[] = {"APPDATA",       "PROGRAMDATA",   "ALLUSERSPROFILE",
                                  "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME"};

// Sets the folder variables for one test and restores them afterwards.
// "<base>" in a value stands for a fresh temporary folder.
class Environment {
public:
    // A case starts with none of the variables set, HOME included, so the machine's own values
    // cannot decide a result.
    Environment()
    {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name))
                m_saved[name] = value;
            unsetenv(name);
        }
    }
    ~Environment()
    {
        // A name missing from m_saved was unset before the test and is unset again, not left as an
        // empty string.
        for (const char* name : kVariables) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                setenv(name, saved->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

    void Set(const char* name, const QString& value) { setenv(name, Expand(value).toUtf8().constData(), 1); }
    // Text without "<base>" comes back unchanged, so an expected "" stays empty and stands for no
    // folder.
    QString Expand(QString text) const { return text.replace(QStringLiteral("<base>"), m_base.path()); }
    void PutIni(const QString& dataDir) const
    {
        const QString folder = Expand(dataDir) + QStringLiteral("/vyomira/QUARN");
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/quarn.ini"));
        ini.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir m_base;
    std::map<std::string, std::string> m_saved;
};

struct FolderCase {
    const char* name;
    // The keys are ordered by address, not by text; this does no harm, as each entry sets a
    // different variable.
    std::map<const char*, const char*> variables;
    std::vector<const char*> dataDirsWithIni;
    const char* userFolder;
    const char* commonFolder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// In FirstDataDirThatHoldsTheIni, d1 has no ini, "relative" is not an absolute path, and d2 and d3
// both hold one: d2 is expected, being the earlier.
const FolderCase kFolderCases[] = {
    {"WindowsVariablesWinOverXdg",
     {{"APPDATA", "<base>/app"},
      {"PROGRAMDATA", "<base>/pd"},
      {"ALLUSERSPROFILE", "<base>/all"},
      {"XDG_DATA_HOME", "<base>/xdg"}},
     {},
     "<base>/app/vyomira/QUARN",
     "<base>/pd/vyomira/QUARN"},
    {"AllUsersProfileWhenNoProgramData",
     {{"ALLUSERSPROFILE", "<base>/all"}, {"XDG_DATA_HOME", "<base>/xdg"}},
     {},
     "<base>/xdg/vyomira/QUARN",
     "<base>/all/vyomira/QUARN"},
    {"EmptyVariablesCountAsUnset",
     {{"APPDATA", ""},
      {"PROGRAMDATA", ""},
      {"ALLUSERSPROFILE", ""},
      {"XDG_DATA_HOME", "<base>/xdg"},
      {"XDG_DATA_DIRS", "<base>/d1"}},
     {"<base>/d1"},
     "<base>/xdg/vyomira/QUARN",
     "<base>/d1/vyomira/QUARN"},
    {"FirstDataDirThatHoldsTheIni",
     {{"XDG_DATA_HOME", "<base>/xdg"}, {"XDG_DATA_DIRS", "<base>/d1:relative:<base>/d2:<base>/d3"}},
     {"<base>/d2", "<base>/d3"},
     "<base>/xdg/vyomira/QUARN",
     "<base>/d2/vyomira/QUARN"},
    {"NoCommonFolderWithoutTheIni",
     {{"XDG_DATA_HOME", "<base>/xdg"}, {"XDG_DATA_DIRS", "<base>/d1"}},
     {},
     "<base>/xdg/vyomira/QUARN",
     ""},
    {"DataHomeDefaultsUnderHome",
     {{"HOME", "<base>/home"}, {"XDG_DATA_DIRS", "<base>/d1"}},
     {},
     "<base>/home/.local/share/vyomira/QUARN",
     ""},
};

class DataFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFoldersTest, FollowsTheVariablesInTheirOrder)
{
    const FolderCase& c = GetParam();
    Environment environment;
    for (const auto& [name, value] : c.variables)
        environment.Set(name, QString::fromUtf8(value));
    for (const char* dataDir : c.dataDirsWithIni)
        environment.PutIni(QString::fromUtf8(dataDir));
    // Expected paths are expanded by the same object that set the variables, so both sides share
    // one temporary folder.
    EXPECT_EQ(UserDataFolder(), environment.Expand(QString::fromUtf8(c.userFolder)));
    EXPECT_EQ(CommonDataFolder(), environment.Expand(QString::fromUtf8(c.commonFolder)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFoldersTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RuntimeFolderTest, IsTheXdgRuntimeFolderWhenSet)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The test does not create this folder: the variable's text alone is expected back.
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(RuntimeFolder(), QStringLiteral("/run/user/4242"));
    qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
} // namespace platform
