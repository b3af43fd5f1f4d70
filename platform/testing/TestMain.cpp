// Shared main of every test executable.
//
// Each test process gets a private HOME, XDG folders and runtime folder under
// a fresh temporary directory, so that tests which touch settings, data
// folders or lock files never see each other or the user's own files, and
// CTest can run them in parallel.
#include "ui/QtBusThreadExit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef QUARN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

std::filesystem::path MakeIsolatedHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path root(pattern);
    const auto folder = [&](const char* name) {
        const auto path = root / name;
        std::filesystem::create_directories(path);
        return path.string();
    };
    setenv("HOME", folder("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder("home/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", folder("home/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", folder("home/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", folder("home/.local/state").c_str(), 1);
    setenv("XDG_DATA_DIRS", folder("share").c_str(), 1);
    const std::string runtime = folder("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TMPDIR", folder("tmp").c_str(), 1);
    for (const char* name : {"APPDATA", "PROGRAMDATA", "ALLUSERSPROFILE"})
        unsetenv(name);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    platform::JoinQtBusThreadAtExit();
    const std::filesystem::path root = MakeIsolatedHome();
    ::testing::InitGoogleMock(&argc, argv);
    int result = 0;
    {
        TestApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
