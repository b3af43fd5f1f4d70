/*
 * Tests how macro libraries are loaded into the process and how their start functions are run. A
 * start registered before the environment is up waits in a queue; FakeHost::Register() or
 * RunQueuedInProcMacrosAtEnvironment() brings the environment up, and from then on a registration
 * runs at once. Three stub starts log a number each into one shared list, so a test can compare
 * the order of runs. The library tests copy built modules into a temporary program folder, ask for
 * a load and then probe whether the copy stayed in the process.
 */
#include "BuildPaths.h"
#include "CDomal.h"
#include "FakeHost.h"
#include "InProcMacros.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::FakeHost;

// Outlives the single test, so a test clears it before it counts: 1 is an accepting start, 2 a
// declining one, 3 the one with a value.
QList<int> g_starts;
int32_t AcceptingStart(DispatchObject* domal)
{
    g_starts.append(1);
    return domal ? 1 : 0;
}
int32_t DecliningStart(DispatchObject*)
{
    g_starts.append(2);
    return 0;
}
int32_t ValueStart(DispatchObject*, int32_t value)
{
    g_starts.append(3);
    return value * 2;
}

// A library that loads and registers nothing.
QString BuiltLibrary() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libDmBindTest.so"); }

// RTLD_NOLOAD gives a handle only for a library already in the process. That handle counts as a
// reference, so it is closed again; otherwise the probe itself would keep the library loaded.
bool IsLoaded(const QString& path)
{
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (module)
        dlclose(module);
    return module != nullptr;
}

struct LibraryCase {
    const char* name;
    const char* registry;  // %1: the built library's path
    const char* library;  // %1 as above; relative names from the program folder
    bool loaded;
};

const LibraryCase kLibraryCases[] = {
    {"AFileOfTheProgramFolderLoads", "", "copy.so", true},
    {"AListedLibraryLoadsFromAnywhere", "[In-Process Macros]\n%1\n", "%1", true},
    {"AnUnlistedLibraryOutsideIsRefused", "", "%1", false},
    {"ACommentedLineListsNothing", "[In-Process Macros]\n;%1\n", "%1", false},
    {"ALinkOutOfTheFolderIsRefused", "", "link.so", false},
    {"AMissingFileDoesNotLoad", "", "missing.so", false},
};

class InProcMacroLibraryTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(InProcMacroLibraryTest, OnlyTheHostsOwnLibrariesAreRun)
{
    const LibraryCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(BuiltLibrary(), folder.filePath(QStringLiteral("copy.so"))));
    ASSERT_TRUE(QFile::link(BuiltLibrary(), folder.filePath(QStringLiteral("link.so"))));
    QFile registry(folder.filePath(QStringLiteral("Makros.INI")));
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    // Where the text has no %1, as with the empty registry, arg() leaves it unchanged.
    registry.write(QString::fromLatin1(c.registry).arg(BuiltLibrary()).toUtf8());
    registry.close();
    FakeHost host;
    host.programFolder = QFile::encodeName(folder.path());
    host.Register();
    const Ref<CDomal> domal(new CDomal);
    Variant result;
    const QString library = QString::fromLatin1(c.library).arg(BuiltLibrary());
    ASSERT_EQ(domal->Invoke(dispid::IDomal::RunInProcMacro, DISPATCH_METHOD, {Variant(library)}, &result, nullptr),
              S_OK);
    // A refused library is no failed call: Invoke answers S_OK either way and only the boolean
    // result tells them apart.
    EXPECT_EQ(result.AsBool() != VARIANT_FALSE, c.loaded);
    // Nothing accepted: the library is not kept.
    EXPECT_FALSE(IsLoaded(folder.filePath(QStringLiteral("copy.so"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, InProcMacroLibraryTest, ::testing::ValuesIn(kLibraryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InProcMacroStartTest, StartsWaitForTheEnvironmentInTheirOrderThenRunAtOnce)
{
    g_starts.clear();
    FakeHost host;
    host.RegisterTables();
    // With no environment the start with a value answers 0 and is not queued: no 3 turns up in the
    // list after Register(), and the four plain starts below still find their places.
    EXPECT_EQ(RegisterInProcMacroStart2(nullptr, &ValueStart, 4), 0);
    for (InProcMacroStart start : {&DecliningStart, &AcceptingStart, &DecliningStart, &AcceptingStart})
        RegisterInProcMacroStart(start);
    EXPECT_TRUE(g_starts.isEmpty());
    RegisterInProcMacroStart(&AcceptingStart);  // a fifth has no place
    ASSERT_EQ(host.ui.messages().size(), 1);
    EXPECT_EQ(host.ui.messages()[0].caption, QStringLiteral("FATAL ERROR"));

    host.Register();
    EXPECT_EQ(g_starts, QList<int>({2, 1, 2, 1}));
    g_starts.clear();
    // AcceptingStart answers 1 only for a non-null object, so this also shows that the start is
    // handed one.
    EXPECT_EQ(RegisterInProcMacroStart(&AcceptingStart), 1);
    EXPECT_EQ(RegisterInProcMacroStart(&DecliningStart), 0);
    // The start's own result comes back: 4 * 2 = 8.
    EXPECT_EQ(RegisterInProcMacroStart2(nullptr, &ValueStart, 4), 8);
    EXPECT_EQ(g_starts, QList<int>({1, 2, 3}));
}

// A macro library in the program folder that needs the host's macro
// utility library, which only the program folder holds.
TEST(InProcMacroLibraryTest, AMissingUtilityLibraryIsTakenFromTheProgramFolder)
{
    for (const bool utilityThere : {false, true}) {
        QTemporaryDir folder;
        const QString built = QString::fromUtf8(HOSTUTIL_TEST_FOLDER);
        ASSERT_TRUE(QFile::copy(built + QStringLiteral("/libHostutilUser.so"),
                                folder.filePath(QStringLiteral("libHostutilUser.so"))));
        if (utilityThere) {
            ASSERT_TRUE(QFile::copy(built + QStringLiteral("/libHostutil.so"),
                                    folder.filePath(QStringLiteral("libHostutil.so"))));
        }
        FakeHost host;
        host.programFolder = QFile::encodeName(folder.path());
        host.Register();
        // The load succeeds exactly when the utility library lies beside the user library; without
        // it the symbol it needs cannot be resolved.
        EXPECT_EQ(LoadInProcMacroLibrary(QStringLiteral("libHostutilUser.so")), utilityThere);
        // Neither stays: nothing accepted, and the utility went with it.
        EXPECT_FALSE(IsLoaded(folder.filePath(QStringLiteral("libHostutil.so"))));
    }
}

TEST(InProcMacroStartTest, TheHostsMacroLibraryLoadsFromTheHostsFolderAndGoesWhenNothingAccepts)
{
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("libdmMakros.so"));
    ASSERT_TRUE(QFile::copy(BuiltLibrary(), library));
    FakeHost host;
    host.RegisterTables();
    RunQueuedInProcMacrosAtEnvironment(folder.path());
    // The library is gone afterwards whether it failed to load or was unloaded, so the trace is
    // what proves that it did load.
    EXPECT_FALSE(host.traces.join(u'\n').contains(QLatin1String("not loaded")));
    EXPECT_FALSE(IsLoaded(library));
    // Registrations are served at once from now on.
    g_starts.clear();
    EXPECT_EQ(RegisterInProcMacroStart(&AcceptingStart), 1);
    EXPECT_EQ(g_starts, QList<int>({1}));
}

} // namespace
} // namespace dmconn
