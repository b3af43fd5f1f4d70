/*
 * Drives the design view through its commands and checks what they leave in the document, the
 * frame and the files. Dialog, path and message answers are queued in fixture.ui before the
 * command that uses them, and the fake frame holds the values of the bar's fields. Pattern tests
 * start in pattern design with one active pattern; the file tests complete that pattern and then
 * save or load it. The shape, tool and helper line tests start from plain area design. Update
 * reads whether a command is enabled or checked without running it.
 */
#include "ViewEditingFixture.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "ini/ProfileFile.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "undo/CUndoRecord.h"
#include "PatternStringIds.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/DocumentSetUp.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

using platform::kDialogOk;
using platform::MessageAnswer;
using Fields = platform::ScriptedUiServices::FieldValues;

// A design view in pattern design with one pattern, "Vzor 1".
class ViewPatternTest : public ViewEditingTest
{
protected:
    ViewPatternTest()
    {
        // The command is a toggle: a test that sends it again leaves pattern design. It comes
        // first so that the new pattern is made in that mode.
        view->OnCommand(cmd::kPatternDesign);
        view->OnCommand(cmd::kNewPattern);
        // The fixture builds the new pattern's tiles itself, through the
        // pattern role the engine's objects are given.
        pattern = Doc().FindPattern(Project().patterns.Active()->id);
    }
    CPatternArea* AddTile(QPoint position, QSize size = QSize(100, 50))
    {
        // The tile takes the pattern's gap as it is now, so a later change of gap has to reach it
        // through the pattern. Append puts it last, which is why the last index returns it.
        pattern->areas.Append(pattern_test::MakeArea(Doc(), size.width(), size.height(), position, pattern->gap));
        return pattern->areas.GetAreaAt(pattern->areas.GetCount() - 1);
    }
    FakeDocumentFrame& Frame() { return fixture.frame; }
    // The ids pile up over the whole test and are not reset by a command: the same question asked
    // twice gives two entries.
    QList<uint32_t> Messages() const { return fixture.ui.messageIds(); }

    CPattern* pattern = nullptr;
};

TEST_F(ViewPatternTest, TheSwitchEntersAndLeavesPatternDesignWithAnEmptyUndoBuffer)
{
    EXPECT_TRUE(view->IsPatternMode());
    EXPECT_TRUE(Frame().patternBarShown);
    EXPECT_TRUE(std::as_const(Doc()).ViewState().patternBarShown);
    EXPECT_EQ(Frame().tilePanelPatternMode, true);
    EXPECT_EQ(view->Transform().workspaceSize,
              QSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight));
    EXPECT_TRUE(Update(cmd::kPatternDesign).checked);

    CRectTileArea* area = AddArea(QPoint(100, 100), QPoint(300, 300), true, false);
    // The record gives the buffer something to lose. Without it, the count of 0 after the switch
    // would prove nothing.
    Doc().AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_AREA_INSERTED));
    view->OnCommand(cmd::kPatternDesign);
    EXPECT_FALSE(view->IsPatternMode());
    EXPECT_EQ(Project().undo.GetCount(), 0);
    EXPECT_EQ(view->Transform().workspaceSize, QSize(Project().workspaceWidth, Project().workspaceHeight));
    EXPECT_FALSE(Update(cmd::kUndo).enabled);
}

TEST_F(ViewPatternTest, TheSwitchIsDisabledWhileShapeEditingIsOn)
{
    // The constructor has already entered pattern design, so this goes back to area design, where
    // an area can be put into shape editing.
    view->OnCommand(cmd::kPatternDesign);
    AddArea(QPoint(100, 100), QPoint(300, 300), true, false);
    view->OnCommand(cmd::kShapeEditing);
    ASSERT_EQ(view->Modes().editMode, EDIT_SHAPE);
    EXPECT_FALSE(Update(cmd::kPatternDesign).enabled);
}

TEST_F(ViewPatternTest, NewPatternsTakeTheNextIdAndDefaultName)
{
    // The constructor made the first pattern, so this is the second; it also takes over as the
    // active one.
    view->OnCommand(cmd::kNewPattern);
    ASSERT_EQ(Project().patterns.GetCount(), 2);
    EXPECT_EQ(Project().patterns.GetAt(0)->id, 1);
    EXPECT_EQ(Project().patterns.GetAt(0)->name, QStringLiteral("Vzor 1"));
    EXPECT_EQ(Project().patterns.GetAt(1)->id, 2);
    EXPECT_EQ(Project().patterns.GetAt(1)->name, QStringLiteral("Vzor 2"));
    EXPECT_EQ(Project().patterns.Active(), Project().patterns.GetAt(1));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewPatternTest, TheOriginIsFixedAtOnceAtTheTilesSmallestCorner)
{
    // No single tile holds the smallest corner: x = 35 comes from the second and y = 15 from the
    // third. The origin (35, 15) is therefore the minimum of each coordinate by itself.
    for (const QPoint position : {QPoint(140, 60), QPoint(35, 210), QPoint(90, 15)})
        AddTile(position);
    EXPECT_FALSE(Update(cmd::kPatternRowVector).enabled) << "no vector before the origin";
    EXPECT_FALSE(Update(cmd::kPatternVectorInfo).enabled);
    view->OnCommand(cmd::kPatternOrigin);
    EXPECT_TRUE(pattern->originUpdated);
    EXPECT_EQ(pattern->origin, QPoint(35, 15));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT) << "no click is needed the first time";
    // The primary tile here is the one at (35, 210): 140 - 35 = 105 and 60 - 210 = -150. Measured
    // from the origin, the offset would be (105, 45).
    EXPECT_EQ(pattern->areas.GetAreaAt(0)->offset, QPoint(105, -150)) << "offsets from the primary tile";

    // With the origin already fixed, the same command now waits for a click that gives the new
    // one.
    view->OnCommand(cmd::kPatternOrigin);
    EXPECT_EQ(view->Modes().editMode, EDIT_AREA_INPUT);
    EXPECT_EQ(view->Modes().inputMode, INPUT_PATTERN_ORIGIN);
    EXPECT_TRUE(Update(cmd::kPatternOrigin).checked);
}

TEST_F(ViewPatternTest, VectorInputStartsAtTheOriginWithEveryTileFollowing)
{
    // Neither tile is selected, which lets the outline count below show that the drag takes the
    // whole pattern.
    AddTile(QPoint(35, 15));
    AddTile(QPoint(140, 15));
    view->OnCommand(cmd::kPatternOrigin);
    ASSERT_TRUE(Update(cmd::kPatternRowVector).enabled);
    view->OnCommand(cmd::kPatternRowVector);
    EXPECT_EQ(view->Modes().editMode, EDIT_AREA_INPUT);
    EXPECT_EQ(view->Modes().inputMode, INPUT_PATTERN_XVECTOR);
    EXPECT_EQ(view->BasePoint(), QPoint(35, 15));
    EXPECT_TRUE(view->IsTracking());
    EXPECT_EQ(view->DragOutlines().size(), 2u) << "all tiles, not only the selected ones";
    EXPECT_TRUE(Update(cmd::kPatternRowVector).checked);

    // The typed end point of the vector, in pattern coordinates.
    UseFields(true, true, false, false);
    // The vector is the typed end less the base point: 241 - 35 = 206 and 15 - 15 = 0.
    bar = NumericBarValues{241, 15, 0, 0};
    view->OnCommand(cmd::kApplyNumeric);
    EXPECT_EQ(pattern->nextH, QPoint(206, 0));
}

TEST_F(ViewPatternTest, TheNextRowVectorIsStoredApart)
{
    AddTile(QPoint(35, 15));
    view->OnCommand(cmd::kPatternOrigin);
    // This command has an input mode of its own, and applying the typed point writes nextV, where
    // the row vector goes to nextH.
    view->OnCommand(cmd::kPatternNextRowVector);
    EXPECT_EQ(view->Modes().inputMode, INPUT_PATTERN_YVECTOR);
    UseFields(true, true, false, false);
    bar = NumericBarValues{35, 15, 0, 0};
    view->OnCommand(cmd::kApplyNumeric);
    EXPECT_EQ(pattern->nextV, QPoint(0, 0)) << "the origin itself gives a zero vector";
}

struct RasterCase
{
    const char* name;
    // The two steps as typed in the frame: x() is the step in X, y() the step in Y.
    QPoint fields;
    bool accepted;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class PatternRasterTest : public ViewPatternTest, public ::testing::WithParamInterface<RasterCase>
{};

TEST_P(PatternRasterTest, OnlyPositiveStepsReachTheIni)
{
    const RasterCase& c = GetParam();
    // Known valid steps, different from those in the cases, so that a refusal has something
    // recognisable to restore.
    Doc().SetPatternRaster(50, 50);
    Frame().patternSteps = c.fields;
    view->OnCommand(cmd::kSavePatternRaster);
    // Opened after the command, so that it reads the file as the command left it.
    const platform::ProfileFile ini(fixture.IniPath());
    if (c.accepted) {
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(Project().patternEnv.raster.stepX, c.fields.x());
        EXPECT_EQ(Project().patternEnv.raster.stepY, c.fields.y());
        EXPECT_EQ(ini.ReadString(u"Pattern", u"GridStepX"), QString::number(c.fields.x()));
        EXPECT_EQ(ini.ReadString(u"Pattern", u"GridStepY"), QString::number(c.fields.y()));
    } else {
        // One bad field refuses the pair: with (40, 0) the valid 40 is dropped too, and both
        // fields return to 50.
        EXPECT_EQ(Messages(), QList<uint32_t>{85});
        EXPECT_EQ(Frame().patternSteps, QPoint(50, 50)) << "both fields restored";
        EXPECT_EQ(Project().patternEnv.raster.stepX, 50);
        // An empty string also shows that setting the raster to 50 above did not write the ini;
        // saving is what the command adds.
        EXPECT_TRUE(ini.ReadString(u"Pattern", u"GridStepX").isEmpty());
    }
}

// Zero is tried in each field by itself, so a check of only one of them would be caught. A step of
// zero is refused, unlike a gap of zero.
INSTANTIATE_TEST_SUITE_P(Cases, PatternRasterTest,
                         ::testing::Values(RasterCase{"BothPositive", QPoint(40, 60), true},
                                           RasterCase{"ZeroX", QPoint(0, 60), false},
                                           RasterCase{"ZeroY", QPoint(40, 0), false},
                                           RasterCase{"NegativeX", QPoint(-5, 60), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewPatternTest, ANegativeGapIsRefusedAndZeroIsAccepted)
{
    AddTile(QPoint(35, 15));
    // A gap other than zero makes both outcomes visible: the refusal has to bring back 5, and
    // accepting zero has to change the tile's contour.
    pattern->SetGap(5);
    Frame().patternGap = -1;
    view->OnCommand(cmd::kSavePatternGap);
    EXPECT_EQ(Messages(), QList<uint32_t>{86});
    EXPECT_EQ(Frame().patternGap, 5) << "the field shows the pattern's gap again";
    EXPECT_EQ(pattern->gap, 5);

    Frame().patternGap = 0;
    view->OnCommand(cmd::kSavePatternGap);
    EXPECT_EQ(pattern->gap, 0);
    // The contour is the outline widened by the gap, so at zero the two are equal. A contour left
    // over from gap 5 would fail here.
    EXPECT_EQ(pattern->areas.GetAreaAt(0)->gapContour, pattern->areas.GetAreaAt(0)->outline)
        << "the gap contour is rebuilt with no gap";
}

TEST_F(ViewPatternTest, RotationsTurnOnlyTheSelectedTilesAndMarkTheDocument)
{
    // The sides differ on purpose: a quarter turn shows as 100 x 50 becoming 50 x 100, which a
    // square tile would hide.
    CPatternArea* turned = AddTile(QPoint(0, 0), QSize(100, 50));
    CPatternArea* kept = AddTile(QPoint(200, 0), QSize(100, 50));
    // Creating the pattern has already marked the document, so the flag is cleared to see what the
    // rotation does.
    Doc().SetModifiedFlag(false);
    view->OnCommand(cmd::kRotateTile90);
    EXPECT_TRUE(Doc().IsModified()) << "also without a selected tile";
    EXPECT_EQ(turned->Extent(), QSize(100, 50));

    pattern->areas.SelectOnly(turned);
    view->OnCommand(cmd::kRotateTile90);
    EXPECT_EQ(turned->Extent(), QSize(50, 100));
    EXPECT_EQ(kept->Extent(), QSize(100, 50));
    view->OnCommand(cmd::kResetTileRotation);
    EXPECT_EQ(turned->Extent(), QSize(100, 50));
}

TEST_F(ViewPatternTest, ThePreviewNeedsAFixedOriginAndToggles)
{
    AddTile(QPoint(35, 15));
    EXPECT_FALSE(Update(cmd::kPatternPreview).enabled);
    view->OnCommand(cmd::kPatternOrigin);
    // No vector has been entered at this point: a fixed origin is enough to enable the preview.
    ASSERT_TRUE(Update(cmd::kPatternPreview).enabled);
    view->OnCommand(cmd::kPatternPreview);
    EXPECT_TRUE(view->ArePatternRepeatsShown());
    EXPECT_TRUE(Update(cmd::kPatternPreview).checked);
    view->OnCommand(cmd::kPatternPreview);
    EXPECT_FALSE(view->ArePatternRepeatsShown());
}

TEST_F(ViewPatternTest, TileDialogsAreReachedByName)
{
    // OnCommand is called without asking Update first, so the handler itself has to cope with
    // there being no current tile.
    view->OnCommand(cmd::kPatternTileProperties);
    EXPECT_TRUE(fixture.ui.modalDialogsRun().isEmpty()) << "no current tile, no dialog";
    pattern->areas.SelectOnly(AddTile(QPoint(35, 15)));
    // The vector dialog further down belongs to a command that stays disabled until the origin is
    // fixed.
    view->OnCommand(cmd::kPatternOrigin);
    view->OnCommand(cmd::kPatternTileProperties);
    view->OnCommand(cmd::kPatternVectorInfo);
    // The list covers the whole test, so two entries also confirm that the first call opened
    // nothing.
    EXPECT_EQ(fixture.ui.modalDialogsRun(),
              (QStringList{QStringLiteral("CDialogTileProperties"), QStringLiteral("CDialogPatternVecInfo")}));
}

TEST_F(ViewPatternTest, CopiedTilesAreAppendedAndTheFarthestCopiesStaySelected)
{
    CPatternArea* first = AddTile(QPoint(0, 0));
    CPatternArea* second = AddTile(QPoint(0, 100));
    AddTile(QPoint(0, 200));
    // Two of the three tiles are sources; the third shows that unselected tiles are not copied.
    pattern->areas.SelectTiles({first, second});
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 1}, {"dx", 110.0}, {"count", 3}}, "CDialogAreaCopy");
    view->OnCommand(cmd::kCopyPatternTiles);
    EXPECT_TRUE(fixture.ui.problems().isEmpty());

    // Three copies of two sources make six new tiles beside the three old ones.
    ASSERT_EQ(pattern->areas.GetCount(), 9);
    std::vector<QPoint> selected;
    for (const CPatternArea* area : pattern->areas.Selection())
        selected.push_back(area->position);
    // The last copies are 3 x 110 = 330 from their sources. The vectors are compared in order, so
    // the selection has to keep the order of the sources.
    EXPECT_EQ(selected, (std::vector<QPoint>{QPoint(330, 0), QPoint(330, 100)}));
    EXPECT_TRUE(pattern->areas.IsMultiSelection());
    EXPECT_FALSE(first->selected);
    EXPECT_EQ(pattern->areas.GetAreaAt(3)->position, QPoint(110, 0)) << "copies go to the end, source by source";
    EXPECT_EQ(Project().undo.GetCount(), 0) << "a numeric copy cannot be undone";
}

TEST_F(ViewPatternTest, MovingByDistanceAndAngleGoesUpThePlanAt90Degrees)
{
    CPatternArea* tile = AddTile(QPoint(100, 300));
    pattern->areas.SelectOnly(tile);
    fixture.ui.answerDialog(kDialogOk, Fields{{"mode", 2}, {"distance", 40.0}, {"angle", 90.0}}, "CDialogAreaMove");
    view->OnCommand(cmd::kMovePatternTiles);
    // Y grows downwards in the plan, so 40 units at 90 degrees lower it: 300 - 40 = 260, with x
    // unchanged.
    EXPECT_EQ(tile->position, QPoint(100, 260));
}

TEST_F(ViewPatternTest, APatternInUseCannotBeDeleted)
{
    for (int i = 0; i < 2; ++i) {
        // The areas are not selected, at x 100 to 300 and 400 to 600: use is counted over the
        // areas of the project, not over the selection.
        CTileArea* area = AddArea(QPoint(100 + 300 * i, 100), QPoint(300 + 300 * i, 300), false, false);
        // Both fields are set: the pave type says that the area is laid with a pattern, and the id
        // says with which one.
        area->paveType = CTileArea::kPattern;
        area->patternID = pattern->id;
    }
    view->OnCommand(cmd::kDeletePattern);
    ASSERT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_EQ(fixture.ui.messages().front().stringId, 83u);
    // The text has to name the number of areas using the pattern, here two. Only this message
    // appears, and no question about deleting follows.
    EXPECT_TRUE(fixture.ui.messages().front().text.contains(QStringLiteral("2x")));
    EXPECT_EQ(Project().patterns.GetCount(), 1);
}

TEST_F(ViewPatternTest, AnUnusedPatternGoesAfterYes)
{
    // The answer No comes first, so the pattern has to survive one round before Yes removes it.
    fixture.ui.answerMessage(MessageAnswer::No);
    view->OnCommand(cmd::kDeletePattern);
    EXPECT_EQ(Project().patterns.GetCount(), 1);
    fixture.ui.answerMessage(MessageAnswer::Yes);
    view->OnCommand(cmd::kDeletePattern);
    EXPECT_EQ(Messages(), (QList<uint32_t>{84, 84}));
    EXPECT_EQ(Project().patterns.GetCount(), 0);
    // The only pattern is gone, so no active one is left to rename.
    EXPECT_FALSE(Update(cmd::kRenamePattern).enabled);
}

// The label takes only names whose pattern file gets a file name of at most
// 255 bytes beside the project ("Bez názvu" while it has no file).
TEST_F(ViewPatternTest, TheLabelTakesOnlyNamesThatGiveAFileName)
{
    // Asserted, since the next lines call the rule and an unset one could not be called.
    ASSERT_TRUE(Frame().patternLabelRule);
    // The letter takes two bytes in UTF-8, so 120 of them are 240 bytes and leave room for the
    // rest of the name. 128 of them are 256, over the limit before anything is added.
    EXPECT_TRUE(Frame().patternLabelRule(QString(120, QChar(u'ř'))));
    EXPECT_FALSE(Frame().patternLabelRule(QString(128, QChar(u'ř'))));
    // What it refuses is explained (the running program's status bar shows
    // the text).
    EXPECT_TRUE(Frame().patternLabelRefusal);
}

struct RenameCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    QString label;
    bool renamed;
    // The message that says why a name is refused; 0: a beep.
    uint32_t refusal = 0;
};

class PatternRenameTest : public ViewPatternTest, public ::testing::WithParamInterface<RenameCase>
{};

TEST_P(PatternRenameTest, ANameThatWouldShareAFileIsRefused)
{
    const RenameCase& c = GetParam();
    view->OnCommand(cmd::kNewPattern); // "Vzor 2", active
    // The command takes the new name from the frame's label, as if it had been typed there.
    Frame().patternLabel = c.label;
    view->OnCommand(cmd::kRenamePattern);
    EXPECT_EQ(Project().patterns.Active()->name, c.renamed ? c.label : QStringLiteral("Vzor 2"));
    // The condition groups as (renamed or refusal) ? 0 : 1. A beep is heard only when a name is
    // refused without a message, so the user never gets both.
    EXPECT_EQ(fixture.ui.beeps(), c.renamed || c.refusal ? 0 : 1);
    EXPECT_EQ(Messages(), c.refusal ? QList<uint32_t>{c.refusal} : QList<uint32_t>{});
    // After a refusal the label goes back to the old name; after a rename it already matches the
    // new one.
    EXPECT_EQ(Frame().patternLabel, Project().patterns.Active()->name);
}

// "Vzor 1" belongs to the pattern made by the fixture, while the one being renamed is the second.
// The two spaces show that a blank name is treated like an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, PatternRenameTest,
                         ::testing::Values(RenameCase{"NewName", QStringLiteral("Kříž"), true},
                                           RenameCase{"Empty", QString(), false},
                                           RenameCase{"Blank", QStringLiteral("  "), false},
                                           RenameCase{"AnotherPatternsName", QStringLiteral("Vzor 1"), false},
                                           // Its file's name would have more than 255 bytes:
                                           // the message says how many the name may take.
                                           RenameCase{"TooLongForAFileName", QString(128, QChar(u'ř')), false,
                                                      kStrPatternNameTooLong}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pattern files ----

class ViewPatternFileTest : public ViewPatternTest
{
protected:
    // A pattern whose origin is fixed, saved with its picture.
    void MakeComplete()
    {
        AddTile(QPoint(35, 15));
        AddTile(QPoint(140, 15));
        // Fixing the origin comes after the tiles, since it is taken from their corners, and
        // before any save, which is refused without it.
        view->OnCommand(cmd::kPatternOrigin);
        pattern->nextH = QPoint(210, 0);
        pattern->nextV = QPoint(0, 60);
        // With this setting, saving a pattern also writes its picture, which the tests below look
        // for.
        ChangeSettings([&](CQuarnSettings& settings) { settings.jpgExport.autoPatternSave = true; });
    }
};

TEST_F(ViewPatternFileTest, APatternWithoutAFixedOriginIsNotSaved)
{
    AddTile(QPoint(35, 15));
    view->OnCommand(cmd::kSavePattern);
    EXPECT_EQ(Messages(), QList<uint32_t>{32});
    // The refusal comes before the user is asked for a file name.
    EXPECT_TRUE(fixture.ui.dialogRequests().isEmpty());
}

TEST_F(ViewPatternFileTest, SavingWritesThePictureBesideThePatternByItsBaseName)
{
    MakeComplete();
    // The name has two dots on purpose. Only the last suffix may be exchanged, giving
    // cross.v2.jpg; cutting at the first dot would give cross.jpg.
    const QString path = fixture.FilePath(QStringLiteral("cross.v2.xml"));
    fixture.ui.answerPath(path);
    view->OnCommand(cmd::kSavePattern);
    EXPECT_TRUE(Messages().isEmpty());
    // QImage is null when the file is missing or cannot be decoded, so this checks the content as
    // well as the name.
    EXPECT_FALSE(QImage(fixture.FilePath(QStringLiteral("cross.v2.jpg"))).isNull());

    // A second document reads the pattern back with its vectors.
    DocumentFixture other;
    // The pattern is built on the other document, so what it holds can only come from the file and
    // not from the first project.
    CPattern read(*other.document);
    ASSERT_TRUE(other.document->ReadPatternXml(path, read));
    EXPECT_EQ(read.nextH, QPoint(210, 0));
    EXPECT_EQ(read.nextV, QPoint(0, 60));
    EXPECT_EQ(read.areas.GetCount(), 2);
}

TEST_F(ViewPatternFileTest, APatternSavedAsAJpgNameKeepsItsFile)
{
    MakeComplete();
    const QString path = fixture.FilePath(QStringLiteral("floor.jpg"));
    // The picture's name is derived from the pattern's, and for floor.jpg the two are the same
    // file.
    fixture.ui.answerPath(path);
    view->OnCommand(cmd::kSavePattern);
    EXPECT_EQ(Messages(), QList<uint32_t>{82});
    EXPECT_TRUE(DocumentPatternDesign::IsPatternFile(path)) << "the picture never replaces the pattern";
}

TEST_F(ViewPatternFileTest, AnExistingPictureAnsweredNoIsWrittenWhereTheUserChooses)
{
    MakeComplete();
    QFile old(fixture.FilePath(QStringLiteral("floor.jpg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Not an image, just bytes that are easy to recognise, so that any write to this file would
    // show at the end.
    old.write("old");
    old.close();
    // The answers follow the order of the questions: the pattern's path, No to replacing
    // floor.jpg, then another path for the picture.
    fixture.ui.answerPath(fixture.FilePath(QStringLiteral("floor.xml")));
    fixture.ui.answerMessage(MessageAnswer::No);
    fixture.ui.answerPath(fixture.FilePath(QStringLiteral("other.jpg")));
    view->OnCommand(cmd::kSavePattern);

    EXPECT_EQ(Messages(), QList<uint32_t>{81});
    // Asserted because the next line reads the second request, the one for the picture.
    ASSERT_EQ(fixture.ui.dialogRequests().size(), 2);
    EXPECT_EQ(fixture.ui.dialogRequests()[1].options.folder, QFileInfo(fixture.IniPath()).absolutePath());
    EXPECT_FALSE(QImage(fixture.FilePath(QStringLiteral("other.jpg"))).isNull());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(ViewPatternFileTest, LoadingAddsThePatternAndRefusesOtherFiles)
{
    MakeComplete();
    const QString path = fixture.FilePath(QStringLiteral("floor.xml"));
    fixture.ui.answerPath(path);
    view->OnCommand(cmd::kSavePattern);
    ASSERT_TRUE(Messages().isEmpty());

    // The ini exists and can be read but holds no pattern, so it tests the check of the content
    // and not a missing file.
    fixture.ui.answerDialog(kDialogOk, Fields{{"path", fixture.IniPath()}}, "CPreviewFileDialog");
    view->OnCommand(cmd::kLoadPattern);
    // The messages were empty after the save, so this single id comes from the load.
    EXPECT_EQ(Messages(), QList<uint32_t>{75});
    EXPECT_EQ(Project().patterns.GetCount(), 1);

    fixture.ui.answerDialog(kDialogOk, Fields{{"path", path}}, "CPreviewFileDialog");
    view->OnCommand(cmd::kLoadPattern);
    ASSERT_EQ(Project().patterns.GetCount(), 2);
    const CPattern* loaded = Project().patterns.Active();
    // The pattern in the file was saved under id 1, which is still in use here, so the loaded one
    // gets the next id.
    EXPECT_EQ(loaded->id, 2);
    EXPECT_EQ(loaded->nextH, QPoint(210, 0));
    EXPECT_EQ(loaded->areas.GetCount(), 2);
}

// ---- Area shapes, tools and undo ----

class ViewShapeTest : public ViewEditingTest
{};

TEST_F(ViewShapeTest, AVertexOnARectangleMakesAPolygonInItsPlace)
{
    // The three areas form a chain in the order they are added, linked by nextArea. Having a
    // neighbour on each side shows whether the polygon takes exactly the rectangle's place.
    CRectTileArea* below = AddArea(QPoint(50, 50), QPoint(80, 80), false, false);
    CRectTileArea* rectangle = AddArea(QPoint(100, 100), QPoint(600, 400), true, false);
    CRectTileArea* above = AddArea(QPoint(700, 100), QPoint(800, 200), false, false);
    // The pick is written by hand because the command reads the saved one. It has to agree with
    // itself: (350, 100) is the middle of edge 3.
    rectangle->savedPickKind = CTileArea::kPickEdge;
    rectangle->savedPickIndex = 3; // the top edge, from (600, 100) to (100, 100)
    rectangle->savedPickPoint = QPoint(350, 100);
    view->OnCommand(cmd::kInsertVertex);

    const CTileArea* replacement = Areas().activeArea;
    ASSERT_NE(replacement, rectangle);
    const auto* polygon = dynamic_cast<const CPolygonTileArea*>(replacement);
    ASSERT_NE(polygon, nullptr);
    // The four corners and the new vertex.
    EXPECT_EQ(polygon->vertices.size(), 5u);
    EXPECT_EQ(below->nextArea, polygon);
    EXPECT_EQ(polygon->nextArea, above);
    EXPECT_TRUE(polygon->picked);
    // The whole selection is compared, so a pointer to the replaced rectangle left in it would be
    // found.
    EXPECT_EQ(std::list<const CTileArea*>(Areas().selection.begin(), Areas().selection.end()),
              std::list<const CTileArea*>(1, polygon));

    // The very same object has to return, so the replacement must not destroy the rectangle while
    // it can still be undone.
    Doc().UndoLastChange();
    EXPECT_EQ(below->nextArea, rectangle) << "undo puts the rectangle back";
}

TEST_F(ViewShapeTest, DeletingAVertexOfATriangleChangesNothing)
{
    auto* triangle = new CPolygonTileArea(Doc());
    triangle->vertices = {QPoint(100, 100), QPoint(400, 100), QPoint(250, 300)};
    // The vertices were assigned directly, so the derived shape is brought up to date before the
    // document gets the area.
    triangle->RefreshShape();
    DocumentSetUp(Doc()).AddTileArea(triangle, true, false);
    triangle->savedPickKind = CTileArea::kPickVertex;
    // A triangle has the fewest corners a polygon can have, so removing any vertex would leave no
    // area.
    triangle->savedPickIndex = 1;
    Doc().SetModifiedFlag(false);
    view->OnCommand(cmd::kDeleteVertex);
    EXPECT_EQ(triangle->vertices.size(), 3u);
    EXPECT_EQ(Areas().activeArea, triangle);
    // The command marks the document even though the shape stayed as it was; the flag was cleared
    // just before.
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewShapeTest, UndoWithAnEmptyBufferOnlyRedraws)
{
    AddArea(QPoint(100, 100), QPoint(300, 300), true, false);
    EXPECT_FALSE(Update(cmd::kUndo).enabled);
    // Sent although Update reports it as disabled: the handler has to accept an empty buffer,
    // leave the document unmarked and still ask for a redraw.
    view->OnCommand(cmd::kUndo);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(view->IsSceneDirty());
}

// One laid area allowing decors, with a catalogue tile in the panel.
class ViewToolTest : public ViewEditingTest
{
protected:
    ViewToolTest()
    {
        laid = AddArea(QPoint(100, 100), QPoint(600, 400), true, false);
        // The two flags and the catalogue tile are what the decor tools look for. The rule cases
        // further down switch the flags off one by one.
        laid->isTiled = true;
        laid->bDecoratings = true;
        DocumentSetUp(Doc()).SetCatalogueTile(pattern_test::MakeTile(Doc(), 100, 100));
    }
    CRectTileArea* laid = nullptr;
};

// The tile panel's decor action: the next click in the laid area places the
// panel's tile there as a decor.
TEST_F(ViewToolTest, TheTilePanelsDecorActionPlacesTheTileWhereClicked)
{
    view->StartDecorPlacement();
    EXPECT_EQ(view->Modes().editMode, EDIT_DECOR_PLACE);
    EXPECT_TRUE(view->IsTracking());
    ASSERT_TRUE(laid->decors.empty());
    // mouseClick takes widget pixels, so the model point is mapped first. (300, 250) lies well
    // inside the area, which spans 100 to 600 by 100 to 400.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->Transform().LogicalToDevice(QPoint(300, 250)));
    EXPECT_EQ(laid->decors.size(), 1u);
    EXPECT_TRUE(Doc().IsModified());
}

// Regression: without textures nothing matched the placed decor to its
// tile, so it showed nowhere and the same click placed it again.
TEST_F(ViewToolTest, WithoutTexturesAPlacedDecorTakesItsTileAndTheSameClickAddsNone)
{
    // The case depends on the settings starting without textures, so it stops here if that default
    // ever changes.
    ASSERT_FALSE(Settings().display.color);
    // The fixture's area counts as laid but names no laying: one tile here.
    laid->paveType = CTileArea::kOneTile;
    laid->SetPrimaryTile(*pattern_test::MakeTile(Doc(), 100, 100));
    // Kept for both clicks, so that the second hits exactly the same pixel as the first.
    const QPoint at = view->Transform().LogicalToDevice(QPoint(350, 250));
    view->StartDecorPlacement();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(laid->decors.size(), 1u);
    const CDecorPlacement& placed = *laid->decors.front()->placements.front();
    EXPECT_TRUE(placed.valid);
    // The outline is what makes the decor visible and lets a later click find it, so an empty one
    // would be as bad as no match.
    EXPECT_FALSE(placed.outline.empty());

    view->StartDecorPlacement();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(laid->decors.size(), 1u);
    // Both levels are checked: the second click may add neither another decor nor another
    // placement to the existing one.
    EXPECT_EQ(laid->decors.front()->placements.size(), 1u);
}

TEST_F(ViewToolTest, ADecorToolEntersItsModeWithOnlyItsFlagAndLeavesAgain)
{
    ASSERT_TRUE(Update(cmd::kDeleteDecor).enabled);
    view->OnCommand(cmd::kDeleteDecor);
    EXPECT_EQ(view->Modes().editMode, EDIT_DECOR_DELETE);
    // Goes through all flags, so one left on from another tool is found too; the streamed number
    // tells which flag failed.
    for (int flag = 0; flag < ViewModeState::kFlagCount; ++flag)
        EXPECT_EQ(view->Modes().Check(flag), flag == 22) << flag;
    EXPECT_TRUE(view->IsTracking());
    // Sending the active tool's command again switches it off and returns to selecting.
    view->OnCommand(cmd::kDeleteDecor);
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
}

struct ToolRuleCase
{
    const char* name;
    int command;
    bool twoSelected;
    bool tiled;
    bool decorsAllowed;
    bool enabled;
};

class ToolRuleTest : public ViewToolTest, public ::testing::WithParamInterface<ToolRuleCase>
{};

TEST_P(ToolRuleTest, DecorToolsNeedOneLaidArea)
{
    const ToolRuleCase& c = GetParam();
    laid->isTiled = c.tiled;
    laid->bDecoratings = c.decorsAllowed;
    if (c.twoSelected)
        AddArea(QPoint(700, 100), QPoint(900, 300), true, true);
    EXPECT_EQ(Update(c.command).enabled, c.enabled);
}

// The first three cases after the enabled one each break a single condition: two areas selected,
// not laid, decors not allowed. The segment tool differs from the others: it needs a laid area but
// works without decors being allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolRuleTest,
    ::testing::Values(ToolRuleCase{"DeleteOnOneLaidArea", cmd::kDeleteDecor, false, true, true, true},
                      ToolRuleCase{"DeleteWithTwoSelected", cmd::kDeleteDecor, true, true, true, false},
                      ToolRuleCase{"MoveOnAnAreaNotLaid", cmd::kMoveDecor, false, false, true, false},
                      ToolRuleCase{"CopyWithoutDecorsAllowed", cmd::kCopyDecor, false, true, false, false},
                      ToolRuleCase{"SegmentWithoutDecorsAllowed", cmd::kDecorAlongSegment, false, true, false, true},
                      ToolRuleCase{"SegmentOnAnAreaNotLaid", cmd::kDecorAlongSegment, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewToolTest, OpeningToolsAreOffForAWallFromTheHost)
{
    // Checked before the binding is set, so that the refusals below can only come from it.
    EXPECT_TRUE(Update(cmd::kRectangleOpening).enabled);
    DocumentSetUp(Doc()).SetHostBinding(false, true);
    EXPECT_FALSE(Update(cmd::kRectangleOpening).enabled);
    EXPECT_FALSE(Update(cmd::kPolygonOpening).enabled);
}

TEST_F(ViewToolTest, TakingOverReturnsToTheModeItWasStartedFrom)
{
    // Measuring is started first so that the stored return mode differs from plain selecting,
    // which could be there by default.
    view->OnCommand(cmd::kMeasure);
    view->OnCommand(cmd::kTakeLaying);
    EXPECT_EQ(view->Modes().editMode, EDIT_TAKE_LAYING);
    EXPECT_EQ(view->Modes().returnMode, EDIT_MEASURE);
    view->OnCommand(cmd::kShapeEditing);
    EXPECT_FALSE(Update(cmd::kTakeLaying).enabled) << "impossible while shape editing is on";
}

struct HelperLineEndCase
{
    const char* name;
    int command;
    // Whether tracking is still on once the line is finished.
    bool trackingAfter;
};

class HelperLineEndTest : public ViewEditingTest, public ::testing::WithParamInterface<HelperLineEndCase>
{};

TEST_P(HelperLineEndTest, GeneralAndParallelLinesEndTheTracking)
{
    const HelperLineEndCase& c = GetParam();
    // The command sets the kind of line, which is what FinishHelperLine later decides by.
    view->OnCommand(c.command);
    // Switched on by hand, so that the result depends on the finish alone and not on how each kind
    // of line starts.
    view->SetTracking(true);
    view->FinishHelperLine();
    EXPECT_EQ(view->IsTracking(), c.trackingAfter);
    EXPECT_FALSE(Doc().IsModified()) << "the line's insertion marks the project, not the end of its input";
}

// Two kinds for each outcome: general and parallel lines switch tracking off, perpendicular and
// horizontal ones leave it on.
INSTANTIATE_TEST_SUITE_P(Cases, HelperLineEndTest,
                         ::testing::Values(HelperLineEndCase{"General", cmd::kHelperLineGeneral, false},
                                           HelperLineEndCase{"Parallel", cmd::kHelperLineParallel, false},
                                           HelperLineEndCase{"Perpendicular", cmd::kHelperLinePerpendicular, true},
                                           HelperLineEndCase{"Horizontal", cmd::kHelperLineHorizontal, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
