/*
 * Checks LoadProgramBundle from both sides: a bundle found beside the program serves LoadStr and
 * FormatResStr with no message shown, and a missing one produces a single stop message.
 * ScriptedUiServices records the messages so that the tests can read them.
 */
#include "strings/ProgramBundle.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ProgramBundleTest, LoadsTheBundleBesideTheProgramAndServesLoadStr)
{
    ScriptedUiServices ui;
    {
        // The inner block ends the bundle's life before the last check: its destructor unloads it
        // and takes its table away from LoadStr.
        ResourceBundle bundle;
        ASSERT_TRUE(LoadProgramBundle(bundle, "PlatformTestRes", ui));
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(LoadStr(57344), "QUARN");
        // A wrong format in the bundle (two texts, one given) reads nothing more.
        EXPECT_EQ(FormatResStr(102, "a"), QString::fromUtf8("Chybný formát a  "));
        EXPECT_EQ(FormatResStr(100, "plan.xml", 2),
                  QString::fromUtf8("Soubor plan.xml nelze otevřít (2)."));
    }
    EXPECT_TRUE(LoadStr(57344).isEmpty());
}

TEST(ProgramBundleTest, AMissingBundleIsToldInThreeLanguages)
{
    ScriptedUiServices ui;
    ResourceBundle bundle;
    EXPECT_FALSE(LoadProgramBundle(bundle, "NoSuchRes", ui));
    ASSERT_EQ(ui.messages().size(), 1);
    const UiMessage& message = ui.messages().first();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("NoSuchRes.rcc");
    // The path and the system's error come first, then the notice in Czech, English and German.
    EXPECT_EQ(message.text, path + "\n2: No such file or directory\n"
                                   "CZ> Nepodařilo se načíst zdrojový modul NoSuchRes.rcc!\n"
                                   "EN> Cannot load NoSuchRes.rcc resource module!\n"
                                   "DE> Es is nicht möglich Quellenmodul NoSuchRes.rcc einlesen!");
    EXPECT_EQ(message.icon, MessageIcon::Stop);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.stringId, 0u);
    EXPECT_EQ(InstalledStringTable(), nullptr);
}

} // namespace
} // namespace platform
