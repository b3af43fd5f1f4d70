/*
 * Checks the settings dialog from the typed field through to the project, the settings in memory
 * and the profile file. The fixture makes a new document and stores its settings; Run then scripts
 * an OK with field values, opens the dialog and returns its result. Tests that look at the dialog
 * before OK, or confirm it twice, build it themselves. Parameterised suites cover the raster
 * reference on walls of different heights and the entries that must be refused.
 */
#include "settings/CDSetup.h"

#include "doc/tests/DocumentTestSupport.h"

#include "ini/ProfileFile.h"
#include "pattern/CPattern.h"
#include "DialogsStringIds.h"
#include "doc/parts/DocumentHost.h"
#include "doc/DocumentSetUp.h"

#include <QLineEdit>
#include <QTabWidget>

#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// Looks for the page first and for the line edit within it, because ids repeat: 1046 is used on
// both CDSetupRaster and CDSetupThumbnails. Neither lookup is tested for null, so the page must
// exist and the id must belong to a QLineEdit.
QString Field(const CDSetup& dialog, const char* page, int id)
{
    return dialog.findChild<QWidget*>(QString::fromLatin1(page))->findChild<QLineEdit*>(ControlName(id))->text();
}

// Joins page and control name with a slash, the form in which the scripted values and
// setFieldValue address a field on a page.
QString Name(const char* page, int id) { return QString::fromLatin1(page) + u'/' + ControlName(id); }

class SetupTest : public ::testing::Test
{
protected:
    // The settings are written out once here, so that the tests start from a profile that already
    // holds them and can compare it before and after.
    void SetUp() override
    {
        ASSERT_TRUE(f.document->OnNewDocument());
        f.document->ChangeSettings([](CQuarnSettings& settings) { settings.WriteSettings(); });
    }
    // The answer has to be queued before RunSetup asks for it. An empty field list confirms the
    // dialog just as it opened. The check on problems() makes a test fail when the script itself
    // went wrong.
    int Run(const platform::ScriptedUiServices::FieldValues& fields, SetupContext context = {})
    {
        f.ui.answerDialog(platform::kDialogOk, fields, QStringLiteral("CDSetup"));
        CDSetup dialog(f.ui, *f.document, std::move(context));
        const int result = dialog.RunSetup();
        EXPECT_TRUE(f.ui.problems().isEmpty()) << f.ui.problems().join(u'\n').toStdString();
        return result;
    }
    // Reads the stored text through a ProfileFile of its own rather than from the document's
    // settings, so a test sees what was written and in which form.
    QString Ini(const char16_t* section, const char16_t* key) const
    {
        return platform::ProfileFile(f.IniPath()).ReadString(section, key);
    }

    DocumentFixture f;
};

// The field counts up from the lower left while the project counts down from the top. With the new
// document's workspace height of 2640, a typed 300 becomes 2640 - 20 - 300 = 2320. The profile
// keeps the typed form.
TEST_F(SetupTest, TheRasterReferenceIsTypedFromTheLowerLeftAndReopensSo)
{
    EXPECT_EQ(Run({{Name("CDSetupRaster", 1043), 300}}), CDSetup::kTexturesUnchanged);
    EXPECT_EQ(std::as_const(*f.document).Project().paveEnv.raster.refY, 2320);
    EXPECT_EQ(Ini(u"Pave grid", u"RefY"), QStringLiteral("300"));
    CDSetup reopened(f.ui, *f.document, {});
    EXPECT_EQ(Field(reopened, "CDSetupRaster", 1043), QStringLiteral("300"));
}

// The expected texts follow from x - 20 and height - 20 - y. For WallTop that is 3020 - 20 = 3000
// and 2440 - 20 - 20 = 2400.
struct ReferenceCase
{
    const char* name;
    int32_t workspaceHeight;
    QPoint reference; // the laying raster's, in view coordinates
    const char* shownX;
    const char* shownY;
};

// Joins the fixture with gtest's parameter interface, so the cases use Run, Field and Ini as well
// as GetParam.
class SetupReferenceTest : public SetupTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(SetupReferenceTest, AReferenceOnTheWallIsShownFromItsLowerLeftAndConfirmedUnchanged)
{
    const ReferenceCase& c = GetParam();
    // ResizeWall takes the change in height, not the new height: going from 2640 to 2440 asks for
    // -200. The reference is set afterwards, so that the case's coordinates apply to the resized
    // wall.
    ASSERT_EQ(f.document->Host().ResizeWall(0, c.workspaceHeight - std::as_const(*f.document).Project().workspaceHeight), 0);
    DocumentSetUp(*f.document).SetRasterReference(c.reference);
    {
        const CDSetup shown(f.ui, *f.document, {});
        EXPECT_EQ(Field(shown, "CDSetupRaster", 1042), QString::fromLatin1(c.shownX));
        EXPECT_EQ(Field(shown, "CDSetupRaster", 1043), QString::fromLatin1(c.shownY));
    }
    // Confirming without an edit converts the reference to field form and back. An error in either
    // direction would show as a shifted reference.
    EXPECT_EQ(Run({}), CDSetup::kTexturesUnchanged);
    EXPECT_TRUE(f.ui.messageIds().isEmpty());
    const RasterGrid& raster = std::as_const(*f.document).Project().paveEnv.raster;
    EXPECT_EQ(QPoint(raster.refX, raster.refY), c.reference);
    EXPECT_EQ(Ini(u"Pave grid", u"RefX"), QString::fromLatin1(c.shownX));
    EXPECT_EQ(Ini(u"Pave grid", u"RefY"), QString::fromLatin1(c.shownY));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupReferenceTest,
                         ::testing::Values(ReferenceCase{"NewProgram", 2640, {120, 2520}, "100", "100"},
                                           ReferenceCase{"LowerWall", 2440, {120, 2320}, "100", "100"},
                                           ReferenceCase{"WallCorner", 2440, {20, 2420}, "0", "0"},
                                           ReferenceCase{"WallTop", 2440, {3020, 20}, "3000", "2400"}),
                         [](const auto& info) { return info.param.name; });

// Here the reference is given in the settings' own form, counted from the lower left, so the
// fields and the profile are expected to show the same numbers.
struct NewWallCase
{
    const char* name;
    int32_t wallHeight;
    QPoint settingsReference; // [Pave grid] RefX, RefY
};

class SetupNewWallTest : public SetupTest, public ::testing::WithParamInterface<NewWallCase> {};

// A new project's settings are confirmed as they are, whatever the height of
// its wall.
TEST_P(SetupNewWallTest, ANewProjectsSettingsAreConfirmedUnchanged)
{
    const NewWallCase& c = GetParam();
    // The settings must be in place before OnNewDocument, since the new project's raster is made
    // from them.
    f.document->ChangeSettings([&](CQuarnSettings& settings) {
        settings.paveGrid.refX = c.settingsReference.x();
        settings.paveGrid.refY = c.settingsReference.y();
    });
    WallDefinition wall;
    wall.width = 3000;
    wall.height = c.wallHeight;
    // Supplies the wall that OnNewDocument asks the frame for, in place of a user's entry.
    f.frame.wallAnswer = wall;
    ASSERT_TRUE(f.document->OnNewDocument());
    // A copy, not a reference: the project is confirmed below, and the old values are needed for
    // the comparison.
    const RasterGrid before = std::as_const(*f.document).Project().paveEnv.raster;
    {
        const CDSetup shown(f.ui, *f.document, {});
        EXPECT_EQ(Field(shown, "CDSetupRaster", 1042), QString::number(c.settingsReference.x()));
        EXPECT_EQ(Field(shown, "CDSetupRaster", 1043), QString::number(c.settingsReference.y()));
    }
    EXPECT_EQ(Run({}), CDSetup::kTexturesUnchanged);
    EXPECT_TRUE(f.ui.messageIds().isEmpty());
    const RasterGrid& after = std::as_const(*f.document).Project().paveEnv.raster;
    EXPECT_EQ(QPoint(after.refX, after.refY), QPoint(before.refX, before.refY));
    EXPECT_EQ(Ini(u"Pave grid", u"RefX"), QString::number(c.settingsReference.x()));
    EXPECT_EQ(Ini(u"Pave grid", u"RefY"), QString::number(c.settingsReference.y()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupNewWallTest,
                         ::testing::Values(NewWallCase{"LowerWall", 2440, {100, 100}},
                                           NewWallCase{"MuchLowerWall", 2000, {100, 100}},
                                           NewWallCase{"HigherWall", 3000, {100, 100}},
                                           NewWallCase{"WallCorner", 2440, {0, 0}},
                                           NewWallCase{"WallTop", 2000, {3000, 2000}}),
                         [](const auto& info) { return info.param.name; });

// The reference is typed from the wall's corner up and right: one below the
// wall shows as it is and is refused like any entry out of range.
TEST_F(SetupTest, AReferenceBelowTheWallIsShownAsItIsAndRefused)
{
    ASSERT_EQ(f.document->Host().ResizeWall(0, 2440 - std::as_const(*f.document).Project().workspaceHeight), 0);
    // Keeps x and moves only y. At a workspace height of 2440, 2520 lies below the wall: 2440 - 20
    // - 2520 = -100.
    DocumentSetUp(*f.document).SetRasterReference(QPoint(std::as_const(*f.document).Project().paveEnv.raster.refX, 2520));
    {
        const CDSetup shown(f.ui, *f.document, {});
        EXPECT_EQ(Field(shown, "CDSetupRaster", 1043), QStringLiteral("-100"));
    }
    // The scripted OK is refused, so the run ends as a cancel and the project keeps 2520.
    EXPECT_EQ(Run({}), platform::kDialogCancel);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{platform::kMsgOutOfRange});
    EXPECT_EQ(std::as_const(*f.document).Project().paveEnv.raster.refY, 2520);
}

struct RefusalCase
{
    const char* name;
    const char* page;
    int id;
    const char* text;
};

// Each case has one bad entry. 21 is just above the stack size of 20 that a later test confirms,
// and 5001 just above the 5000 to which a larger stored preview count is cut.
class SetupRefusalTest : public SetupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SetupRefusalTest, ARefusedFieldAppliesAndWritesNothing)
{
    const QByteArray before = ReadAll(f.IniPath());
    const int32_t stepBefore = std::as_const(*f.document).Project().paveEnv.raster.stepX;
    // Two acceptable entries go in with the bad one, to show that a refusal holds back the whole
    // dialog and not just the refused field.
    EXPECT_EQ(Run({{Name("CDSetupPave", 1037), 9},
                   {Name("CDSetupRaster", 1045), 250},
                   {Name(GetParam().page, GetParam().id), QString::fromUtf8(GetParam().text)}}),
              platform::kDialogCancel);
    // The list must match exactly, so one refusal may give only one message.
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{platform::kMsgOutOfRange});
    // Compares the whole file byte for byte, which also catches a write to a key that no test
    // names.
    EXPECT_EQ(ReadAll(f.IniPath()), before);
    EXPECT_EQ(std::as_const(*f.document).Project().paveEnv.raster.stepX, stepBefore);
    EXPECT_EQ(std::as_const(*f.document).Settings().paveSettings.gap, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupRefusalTest,
                         ::testing::Values(RefusalCase{"RasterStepZero", "CDSetupRaster", 1040, "0"},
                                           RefusalCase{"PatternRasterStepZero", "CDSetupRaster", 1046, "0"},
                                           RefusalCase{"StackTooLarge", "CDSetupMisc", 1044, "21"},
                                           RefusalCase{"TooManyPreviews", "CDSetupThumbnails", 1046, "5001"},
                                           RefusalCase{"MarginTooWide", "CDSetupPrint", 1236, "51"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SetupTest, AfterARefusalTheOtherEntriesStayForTheNextOk)
{
    CDSetup dialog(f.ui, *f.document, {});
    dialog.setFieldValue(Name("CDSetupFolders", 1023), QStringLiteral("/data/projekty"));
    dialog.setFieldValue(Name("CDSetupMisc", 1044), 21);
    dialog.accept();
    // 0 is the result a QDialog starts with; accept() came back without finishing the dialog.
    EXPECT_EQ(dialog.result(), 0);
    // The refusal brings the page with the refused field to the front; CDSetupMisc is at index 8.
    EXPECT_EQ(dialog.findChild<QTabWidget*>(ControlName(CDSetup::kTabs))->currentIndex(), 8);
    EXPECT_EQ(Field(dialog, "CDSetupFolders", 1023), QStringLiteral("/data/projekty"));
    // Only the refused field is corrected. The folder typed before the refusal must still be there
    // to be stored by the second accept.
    dialog.setFieldValue(Name("CDSetupMisc", 1044), 20);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Ini(u"Default paths", u"ProjectDir"), QStringLiteral("/data/projekty"));
    EXPECT_EQ(Ini(u"Coords stack", u"Size"), QStringLiteral("20"));
}

TEST_F(SetupTest, TheLargestPatternEnlargesTheWorkspaceButNotTheStoredSize)
{
    // The document takes ownership of the pattern; the returned pointer is used only to give it
    // its size.
    CPattern* pattern = DocumentSetUp(*f.document).AddPattern(std::make_unique<CPattern>(*f.document));
    pattern->nextH = QPoint(3490, 0);
    pattern->nextV = QPoint(0, 990);
    pattern->gap = 5;
    Run({{Name("CDSetupRaster", 1044), 1000}, {Name("CDSetupRaster", 1047), 4200}});
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{kStrPatternWorkspaceGrown});
    // The width fits the pattern with its gap on both sides, 3490 + 2 * 5 = 3500. In height the
    // pattern needs only 990 + 10 = 1000, so the typed 4200 stands.
    EXPECT_EQ(f.document->PatternWorkspaceSize(), QSize(3500, 4200));
    // The growth to 3500 belongs to the open document only; the stored width remains 3000.
    EXPECT_EQ(Ini(u"Pattern", u"SizeX"), QStringLiteral("3000"));
    EXPECT_EQ(Ini(u"Pattern", u"SizeY"), QStringLiteral("4200"));
}

// 0.3 is not one of the lengths the dialog offers, so confirming it untouched replaces it with
// 1.024.
TEST_F(SetupTest, AnOddSplitSegmentPassesThroughAsTheLongest)
{
    f.document->ChangeSettings([&](CQuarnSettings& settings) { settings.domal.splitSegment = 0.3f; });
    Run({});
    EXPECT_EQ(std::as_const(*f.document).Settings().domal.splitSegment, 1.024f);
    // An exact comparison on purpose: 1.024f widened to double is not 1.024, so the profile must
    // hold the short decimal text.
    EXPECT_EQ(Ini(u"Domal", u"SplitSegment").toDouble(), 1.024);
}

// The result tells the caller whether the textures are affected: a changed folder alone must not
// report it, a new value in field 1475 must.
TEST_F(SetupTest, TexturesChangedOnlyWithTheTextureQuality)
{
    EXPECT_EQ(Run({{Name("CDSetupFolders", 1023), QStringLiteral("/tmp/projekty")}}), CDSetup::kTexturesUnchanged);
    EXPECT_EQ(Run({{Name("CDSetupDomal", 1475), 2}}), CDSetup::kTexturesChanged);
}

TEST_F(SetupTest, TheProgramIsKeptUnlessTheActionOpensIt)
{
    f.document->ChangeSettings(
        [](CQuarnSettings& settings) { settings.dxfExport.editor = QStringLiteral("/usr/bin/stary"); });
    // The values are applied in the order given, and 1081 occurs twice. It ends at 0, so the path
    // typed in between is dropped on OK; the second run leaves it at 1 and the path is stored.
    Run({{Name("CDSetupExport", 1081), 1}, {Name("CDSetupExport", 1507), QStringLiteral("/usr/bin/novy")},
         {Name("CDSetupExport", 1081), 0}});
    EXPECT_EQ(std::as_const(*f.document).Settings().dxfExport.editor, QStringLiteral("/usr/bin/stary"));
    Run({{Name("CDSetupExport", 1081), 1}, {Name("CDSetupExport", 1507), QStringLiteral("/usr/bin/novy")}});
    EXPECT_EQ(Ini(u"DXF export", u"Editor"), QStringLiteral("/usr/bin/novy"));
}

TEST_F(SetupTest, TheProgramButtonTakesOnlyAProgramTheUserMayRun)
{
    const QString text = f.FilePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(WriteAll(text, "text"));
    const QString program = f.FilePath(QStringLiteral("viewer"));
    ASSERT_TRUE(WriteAll(program, "#!/bin/sh\n"));
    // Sets the owner's execute bit, which notes.txt is not given.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The answers are used in the order queued: the first press of the button gets the text file,
    // the second the program.
    f.ui.answerPath(text);
    f.ui.answerPath(program);
    CDSetup dialog(f.ui, *f.document, {});
    dialog.setFieldValue(Name("CDSetupExport", 1081), 1);
    // Setting a push button to true presses it. The text file is turned down, so the field stays
    // empty until the second press.
    dialog.setFieldValue(Name("CDSetupExport", 1194), true);
    EXPECT_EQ(Field(dialog, "CDSetupExport", 1507), QString());
    dialog.setFieldValue(Name("CDSetupExport", 1194), true);
    EXPECT_EQ(Field(dialog, "CDSetupExport", 1507), program);
}

TEST_F(SetupTest, AFolderBrowserStartsAtTheStoredFolderAndACancelKeepsTheField)
{
    f.document->ChangeSettings([&](CQuarnSettings& settings) {
        settings.defaultPaths.projectDir = QStringLiteral("/data/projekty");
    });
    f.ui.answerPath(QStringLiteral("/data/nove"));
    // An empty path stands for a cancelled browser; the field must then keep the folder from the
    // first answer.
    f.ui.answerPath(QString());
    CDSetup dialog(f.ui, *f.document, {});
    dialog.setFieldValue(Name("CDSetupFolders", 1195), true);
    dialog.setFieldValue(Name("CDSetupFolders", 1195), true);
    EXPECT_EQ(Field(dialog, "CDSetupFolders", 1023), QStringLiteral("/data/nove"));
    ASSERT_EQ(f.ui.dialogRequests().size(), 2);
    // The second browser also starts at the stored folder, not at /data/nove, which so far is only
    // in the field.
    EXPECT_EQ(f.ui.dialogRequests().back().options.folder, QStringLiteral("/data/projekty"));
    EXPECT_EQ(f.ui.dialogRequests().back().options.title, QStringLiteral("Vyberte složku s projekty..."));
}

TEST_F(SetupTest, TheStandardSchemeAndTheOtherValuesApplyOnOk)
{
    // Both values are chosen so that a change shows: the colour differs from the standard
    // scheme's, and 8000 is above the 5000 the dialog allows.
    f.document->ChangeSettings([&](CQuarnSettings& settings) { settings.colors.hlineAuto = 0x123456; });
    f.document->ChangeSettings([&](CQuarnSettings& settings) { settings.thumbnails.tilesMax = 8000; });
    // Seven entries fit the default stack of 10, so the size of 3 set below has something to cut.
    for (int i = 0; i < 7; ++i)
        f.document->PushCoords(i, i, false);
    int redraws = 0;
    SetupContext context;
    context.recreateDrawingObjects = [&] { ++redraws; };
    CDSetup dialog(f.ui, *f.document, context);
    EXPECT_EQ(Field(dialog, "CDSetupThumbnails", 1046), QStringLiteral("5000"));
    // Presses the button for the standard scheme, which may change only the dialog's own copy
    // until OK.
    dialog.setFieldValue(Name("CDSetupColors", 1057), true);
    EXPECT_EQ(std::as_const(*f.document).Settings().colors.hlineAuto, 0x123456u) << "nothing is stored before OK";
    dialog.setFieldValue(Name("CDSetupMisc", 1044), 3);
    dialog.setFieldValue(Name("CDSetupPrint", 1082), QStringLiteral("12pt"));
    f.ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.RunSetup(), CDSetup::kTexturesUnchanged);
    EXPECT_EQ(std::as_const(*f.document).Settings().colors.hlineAuto, 0x8C9600u);
    EXPECT_EQ(redraws, 1);
    // The cut to 5000 is stored although the user did not touch the field.
    EXPECT_EQ(Ini(u"Thumbnails", u"TilesMax"), QStringLiteral("5000"));
    EXPECT_EQ(f.document->CoordsStack(false).size(), 3u);
    // The newest entry is at the front: of 0 to 6 the last three remain, beginning with 6.
    EXPECT_EQ(f.document->CoordsStack(false).front().x, 6);
    // Only the leading number of the typed "12pt" counts.
    EXPECT_EQ(std::as_const(*f.document).Settings().print.headerFontSize, 12);
}

TEST_F(SetupTest, HostModeShowsTheFiveOutputPagesAndLeavesTheOthers)
{
    SetupContext context;
    context.hostMode = true;
    CDSetup dialog(f.ui, *f.document, context);
    auto* tabs = dialog.findChild<QTabWidget*>(ControlName(CDSetup::kTabs));
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Domal"));
    // The raster page is not built in host mode, so the field cannot be found and setFieldValue
    // returns false.
    EXPECT_FALSE(dialog.setFieldValue(Name("CDSetupRaster", 1040), 7));
    f.ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.RunSetup(), CDSetup::kTexturesUnchanged);
    // OK must leave alone the values whose pages are absent.
    EXPECT_EQ(std::as_const(*f.document).Project().paveEnv.raster.stepX, 100);
}

TEST_F(SetupTest, CancelKeepsThePageForTheNextOpening)
{
    int page = 0;
    SetupContext context;
    // The dialog reads its first page from this variable and writes the last one back, so the
    // variable must outlive both dialogs below.
    context.rememberedPage = &page;
    // The tab control lies outside the pages, so its name has no page prefix.
    f.ui.answerDialog(platform::kDialogCancel, {{ControlName(CDSetup::kTabs), 8}, {Name("CDSetupMisc", 1044), 5}});
    CDSetup dialog(f.ui, *f.document, context);
    EXPECT_EQ(dialog.RunSetup(), platform::kDialogCancel);
    EXPECT_EQ(page, 8);
    // The cancel drops the typed 5 and keeps the default of 10; only the page number survives.
    EXPECT_EQ(std::as_const(*f.document).Settings().coordsStack.size, 10);
    CDSetup reopened(f.ui, *f.document, context);
    EXPECT_EQ(reopened.findChild<QTabWidget*>(ControlName(CDSetup::kTabs))->currentIndex(), 8);
}

} // namespace
