/*
 * Checks the import dialog's choice of a source project and what it hands back after OK. The tests
 * queue answers in the scripted UI services, then either press the browse control through
 * setFieldValue or let Run play a whole scripted session. A chosen file decides both the shown
 * path and whether OK is enabled, so the parameterized test looks at these two together. Files are
 * written through the document fixture before their paths are queued.
 */
#include "project/CDImportQuarnAreas.h"

#include "doc/tests/DocumentTestSupport.h"
#include "AppStringIds.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::ControlName;
using I = CDImportQuarnAreas;

namespace {

bool OkEnabled(const I& dialog) { return dialog.findChild<QPushButton*>(ControlName(I::kOk))->isEnabled(); }
QString ShownPath(const I& dialog) { return dialog.findChild<QLineEdit*>(ControlName(I::kPath))->text(); }

struct SourceCase
{
    const char* name;
    const char* content;
    bool accepted;
};

class ImportSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ImportSourceTest, OnlyAProjectWithWallsCanBeChosen)
{
    DocumentFixture f;
    const QString valid = f.FilePath(QStringLiteral("valid.xml"));
    ASSERT_TRUE(WriteAll(valid, "<QuarnDoc><WallList/></QuarnDoc>"));
    const QString chosen = f.FilePath(QStringLiteral("chosen.xml"));
    ASSERT_TRUE(WriteAll(chosen, GetParam().content));

    I dialog(f.ui, QStringLiteral("/projekty"));
    EXPECT_FALSE(OkEnabled(dialog));
    // The queued paths are used in order: the first press of the browse control gets valid.xml,
    // the second gets the file of the case.
    f.ui.answerPath(valid);
    f.ui.answerPath(chosen);
    dialog.setFieldValue(ControlName(I::kBrowse), true);
    EXPECT_TRUE(OkEnabled(dialog));
    // This press judges the case's file after a good one was accepted. A refused file must
    // therefore clear the path and disable OK again, not leave valid.xml standing.
    dialog.setFieldValue(ControlName(I::kBrowse), true);

    EXPECT_EQ(OkEnabled(dialog), GetParam().accepted);
    EXPECT_EQ(ShownPath(dialog), GetParam().accepted ? chosen : QString());
    EXPECT_EQ(f.ui.messageIds(), GetParam().accepted ? QList<uint32_t>{} : QList<uint32_t>{kStrNotAProject});
    EXPECT_EQ(f.ui.dialogRequests().front().options.folder, QStringLiteral("/projekty"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportSourceTest,
    ::testing::Values(SourceCase{"Project", "<QuarnDoc quarn=\"QUARN 3.1\"><WallList><Wall/></WallList></QuarnDoc>", true},
                      SourceCase{"OtherRoot", "<Pattern><WallList/></Pattern>", false},
                      SourceCase{"NoWalls", "<QuarnDoc><HoleList/></QuarnDoc>", false},
                      SourceCase{"NotXml", "QuarnDoc WallList", false}),
    [](const auto& info) { return info.param.name; });

TEST(ImportAreasDialogTest, OkTakesThePlacementAndTheDeletionAndACancelledChoiceChangesNothing)
{
    DocumentFixture f;
    const QString valid = f.FilePath(QStringLiteral("valid.xml"));
    ASSERT_TRUE(WriteAll(valid, "<QuarnDoc><WallList/></QuarnDoc>"));
    I dialog(f.ui, QString());
    f.ui.answerPath(valid);
    // An empty path stands for a cancelled file choice, so the second browse must leave valid.xml
    // as the source.
    f.ui.answerPath(QString());
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(I::kBrowse), true},
                                            {ControlName(I::kBrowse), true},
                                            {ControlName(I::kWithMouse), true},
                                            {ControlName(I::kDelete), true}});
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_EQ(dialog.Values().sourcePath, valid);
    EXPECT_EQ(dialog.Values().placement, ImportAreasValues::kPlacedWithMouse);
    EXPECT_TRUE(dialog.Values().deleteAreas);
}

TEST(ImportAreasDialogTest, AnOkWithoutASourceIsNoImport)
{
    platform::ScriptedUiServices ui;
    I dialog(ui, QString());
    ui.answerDialog(platform::kDialogOk);
    // The scripted answer is OK, yet Run gives Cancel because no source was chosen, so a caller
    // need not check for an empty path itself.
    EXPECT_EQ(dialog.Run(), platform::kDialogCancel);
}

} // namespace
