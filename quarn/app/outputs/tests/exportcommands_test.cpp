// The File menu's DXF and JPEG exports of the project the design view shows.
#include "BuildPaths.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "OutputCommands.h"
#include "WhiteTiledArea.h"
#include "doc/tests/DocumentTestSupport.h"

#include "EzdxfReader.h"
#include "doc/DocumentSetUp.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The texts by string id. The tests compare mostly ids, but for 88, 125 and 127 also the finished
// text, so changing one of those means changing its test.
constexpr platform::StringTable::Entry kTexts[] = {
    {79, "Export JPG se nezdařil!"},
    {87, "Export pokládky do DXF se nezdařil!"},
    {88, "Export do JPG se nezdařil u %1 ploch z %2."},
    {125, "Export DXF se nezdařil, vyskytlo se %1 chyb."},
    {126, "Aplikace '%1' potřebná pro otevření DXF nenalezena!"},
    {127, "Aplikaci '%1' se nepodařilo spustit!"},
    {129, "Cesta k aplikaci pro otevření DXF není nastavena."},
    {200, "Připraven"},
    {1020, "Kusů"},
    {1099, "Legenda"},
    {1100, "Konstrukční_elementy"},
    {1101, "Plochy_pokládky"},
    {1502, "QUARN 3.1"},
    {2901, "Obrázek projektu se nepodařilo uložit do souboru '%1'!"},
};

// A document with one tiled area, a view on it and the commands under test. User answers are
// queued in the scripted UI before a command runs; messages, dialog requests and program launches
// are read back afterwards.
class ViewExportsTest : public ::testing::Test
{
protected:
    ViewExportsTest()
    {
        platform::InstallStringTable(&strings);
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->SetWorkspaceSize(4040, 2640);
        std::unique_ptr<CRectTileArea> area = WhiteTiledArea(doc);
        area->sID = QStringLiteral("Sokl");
        // release gives up the pointer's ownership, so the area must not be used through the local
        // variable after this.
        DocumentSetUp(doc).AddTileArea(area.release(), false, false);
        // The settings dialog stands in as its answer and what OK stores.
        OutputDialogFactories dialogs;
        dialogs.dxfExportSettings = [this] {
            ++settingsShown;
            // The values are stored only on confirmation, and only if the test has set
            // storeSettings; an empty function leaves the document's settings alone.
            if (confirmSettings && storeSettings)
                doc.ChangeSettings([this](CQuarnSettings& settings) { storeSettings(settings.dxfDrawing); });
            return confirmSettings;
        };
        dialogs.launcher = &fixture.launcher;
        commands = std::make_unique<OutputCommands>(doc, *view, std::move(dialogs));
    }

    QString Path(const char* name) const { return fixture.FilePath(QString::fromUtf8(name)); }
    platform::ScriptedUiServices& Ui() { return fixture.ui; }

    // The DXF command with the settings dialog confirmed as it stands.
    void ExportDxf(const QString& path)
    {
        // The answer is queued first, because the command asks for the path while it runs.
        Ui().answerPath(path);
        EXPECT_TRUE(commands->OnCommand(cmd::kExportDxf));
    }

    // The members are in order of dependence: doc refers into the fixture, the view uses the
    // document, and the commands borrow both. They are destroyed in reverse, so the commands go
    // first.
    DocumentFixture fixture{false, {}, 0, QString::fromUtf8(QUARN_DRAWPORT_LIBRARY)};
    CQuarnDoc& doc = *fixture.document;
    platform::StringTable strings{kTexts};
    std::unique_ptr<CQuarnView> view;
    std::unique_ptr<OutputCommands> commands;
    bool confirmSettings = true;
    std::function<void(CQuarnSettings::DxfDrawing&)> storeSettings;
    int settingsShown = 0;
};

TEST_F(ViewExportsTest, TheDxfCommandWritesTheChosenFileWithTheDialogsValues)
{
    storeSettings = [](CQuarnSettings::DxfDrawing& drawing) { drawing.units = 0; };
    Ui().answerPath(Path("plan.dxf"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportDxf));

    EXPECT_EQ(settingsShown, 1);
    const QJsonObject drawing = ezdxf_reader::Read(Path("plan.dxf"));
    // Units stored as 0 come out as $INSUNITS 4, which means millimetres in DXF.
    EXPECT_EQ(drawing[QStringLiteral("header")].toObject()[QStringLiteral("$INSUNITS")].toInt(), 4);
    // The 400 × 200 area holds 4 × 2 tiles of 100 × 100, each with its number: 8 + 8 = 16
    // entities.
    EXPECT_EQ(ezdxf_reader::EntitiesOn(drawing, QStringLiteral("1_Bílá")).size(), 16); // 8 tiles, 8 numbers
    EXPECT_TRUE(Ui().messages().isEmpty());
    EXPECT_TRUE(fixture.launcher.launches().isEmpty());
    EXPECT_TRUE(Ui().problems().isEmpty()) << Ui().problems().join(u'\n').toStdString();
}

TEST_F(ViewExportsTest, CancellingTheSettingsDialogAsksForNoFile)
{
    confirmSettings = false;
    ASSERT_TRUE(commands->OnCommand(cmd::kExportDxf));
    EXPECT_EQ(settingsShown, 1);
    // The file dialog would have left a request here, so an empty list shows that the command
    // stopped after the settings.
    EXPECT_TRUE(Ui().dialogRequests().isEmpty());
}

// Layers the library refuses are counted and reported; the file is not
// opened.
TEST_F(ViewExportsTest, WriterErrorsAreReportedWithTheirCount)
{
    // With run 2 a successful export opens the drawing (see DesktopProgram below), so the empty
    // launch list at the end shows that the error prevented it.
    doc.ChangeSettings([](CQuarnSettings& settings) { settings.dxfExport.run = 2; });
    // A colour combo without a selection stores 0, which the library
    // refuses for the area layer.
    storeSettings = [](CQuarnSettings::DxfDrawing& drawing) { drawing.areaLayerColor = 0; };
    Ui().answerPath(Path("plan.dxf"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportDxf));
    // An assertion that stops the test, as front() below must not be called on an empty list.
    ASSERT_EQ(Ui().messageIds(), QList<uint32_t>({125}));
    EXPECT_EQ(Ui().messages().front().text, QStringLiteral("Export DXF se nezdařil, vyskytlo se 1 chyb."));
    EXPECT_TRUE(fixture.launcher.launches().isEmpty());
}

// This fixture is built without the path of the drawing library that ViewExportsTest passes.
TEST(ViewExportsWithoutLibraryTest, AnExportThatWritesNothingIsReported)
{
    DocumentFixture fixture;
    platform::StringTable strings{kTexts};
    platform::InstallStringTable(&strings);
    CQuarnView view(fixture.document.get(), nullptr);
    OutputDialogFactories dialogs;
    dialogs.dxfExportSettings = [] { return true; };
    OutputCommands commands(*fixture.document, view, std::move(dialogs));
    CommandState state;
    // The return value says only that a rule exists for the command; whether it can be used is in
    // state.enabled.
    ASSERT_TRUE(commands.OnUpdateCommand(cmd::kExportDxf, state));
    EXPECT_FALSE(state.enabled);
    fixture.ui.answerPath(fixture.FilePath(QStringLiteral("plan.dxf")));
    // OnCommand takes the command even though the update rule has it disabled, and the failure
    // reaches the user as message 87.
    ASSERT_TRUE(commands.OnCommand(cmd::kExportDxf));
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>({87}));
    EXPECT_FALSE(QFile::exists(fixture.FilePath(QStringLiteral("plan.dxf"))));
}

// One way of opening the exported drawing: the stored settings, the user's answers, and the
// messages, launch and stored editor expected from them.
struct OpenCase {
    const char* name;
    int32_t run;
    // The stored editor; "<plain file>" stands for a file that cannot be run.
    QString editor;
    // Answers to message boxes, queued in this order.
    QList<platform::MessageAnswer> answers;
    // The answer to the second file dialog, which picks an editor; empty: no such answer is
    // queued.
    QString chosenEditor;
    QList<uint32_t> messages;
    // The program started and its arguments ("<dxf>" for the drawing).
    QStringList launch;
    QString storedEditor;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name instead of
// its raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class ViewDxfOpenTest : public ViewExportsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ViewDxfOpenTest, TheDrawingIsOpenedAsRunSays)
{
    const OpenCase& c = GetParam();
    doc.ChangeSettings([&c](CQuarnSettings& settings) { settings.dxfExport.run = c.run; });
    QString editor = c.editor;
    if (editor == QLatin1String("<plain file>")) {
        editor = Path("notes.txt");
        ASSERT_TRUE(WriteAll(editor, "text"));
        // Read and write for the owner but no execute permission: the file exists and still cannot
        // be started.
        ASSERT_TRUE(QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    doc.ChangeSettings([&editor](CQuarnSettings& settings) { settings.dxfExport.editor = editor; });
    // Path answers are queued in the order of the dialogs: first the drawing, then the editor.
    Ui().answerPath(Path("plan.dxf"));
    for (const platform::MessageAnswer answer : c.answers)
        Ui().answerMessage(answer);
    if (!c.chosenEditor.isEmpty())
        Ui().answerPath(c.chosenEditor);
    ASSERT_TRUE(commands->OnCommand(cmd::kExportDxf));

    EXPECT_EQ(Ui().messageIds(), c.messages);
    // Program and arguments go into one flat list, so that a single comparison also catches a
    // missing or an additional launch.
    QStringList launched;
    for (const auto& launch : fixture.launcher.launches()) {
        launched << launch.program;
        for (const QString& argument : launch.arguments)
            launched << (argument == Path("plan.dxf") ? QStringLiteral("<dxf>") : argument);
    }
    QStringList expected = c.launch;
    // "<plan>" stands for the drawing started as the program itself, which the loop above leaves
    // as a full path; it replaces only arguments by "<dxf>".
    expected.replaceInStrings(QStringLiteral("<plan>"), Path("plan.dxf"));
    EXPECT_EQ(launched, expected);
    // A declined choice must leave the stored editor as it was, even one that no longer exists; a
    // chosen editor replaces it.
    EXPECT_EQ(std::as_const(doc).Settings().dxfExport.editor, c.storedEditor);
}

// Run 0 opens nothing, 1 starts the stored editor with the drawing as its argument, and 2 launches
// the drawing's own path. With run 1, message 129 comes when no editor is stored and 126 when the
// stored one cannot be run; Yes then leads to the choice of another.
const OpenCase kOpenCases[] = {
    {"NotOpened", 0, QString(), {}, QString(), {}, {}, QString()},
    {"DesktopProgram", 2, QString(), {}, QString(), {}, {QStringLiteral("<plan>")}, QString()},
    {"StoredEditor", 1, QStringLiteral("/bin/sh"), {}, QString(), {},
     {QStringLiteral("/bin/sh"), QStringLiteral("<dxf>")}, QStringLiteral("/bin/sh")},
    {"NoEditorDeclined", 1, QString(), {platform::MessageAnswer::No}, QString(), {129}, {}, QString()},
    {"NoEditorChosen", 1, QString(), {platform::MessageAnswer::Yes}, QStringLiteral("/bin/sh"), {129},
     {QStringLiteral("/bin/sh"), QStringLiteral("<dxf>")}, QStringLiteral("/bin/sh")},
    {"VanishedEditorDeclined", 1, QStringLiteral("/nonexistent/editor"), {platform::MessageAnswer::No}, QString(),
     {126}, {}, QStringLiteral("/nonexistent/editor")},
    // A file that cannot be run counts as missing.
    {"NonExecutableEditorReplaced", 1, QStringLiteral("<plain file>"), {platform::MessageAnswer::Yes},
     QStringLiteral("/bin/sh"), {126}, {QStringLiteral("/bin/sh"), QStringLiteral("<dxf>")},
     QStringLiteral("/bin/sh")},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewDxfOpenTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewExportsTest, AFailedStartIsReportedWithTheSystemsText)
{
    doc.ChangeSettings([](CQuarnSettings& settings) {
        settings.dxfExport.run = 1;
        settings.dxfExport.editor = QStringLiteral("/bin/sh");
    });
    // The launcher is set to report a failed start with this system text.
    fixture.launcher.setResult({false, 0, QStringLiteral("Permission denied")});
    ExportDxf(Path("plan.dxf"));
    ASSERT_EQ(Ui().messageIds(), QList<uint32_t>({127}));
    // The message names the program by its file name, "sh" for /bin/sh, and adds the system's text
    // after an empty line.
    EXPECT_EQ(Ui().messages().front().text,
              QStringLiteral("Aplikaci 'sh' se nepodařilo spustit!\n\nPermission denied"));
}

// A project saved as plan.xml proposes the folder "plan" beside it.
TEST_F(ViewExportsTest, AreaPicturesGoIntoTheFolderNamedAfterTheProject)
{
    doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = true; });
    // Saving gives the project the file name from which the proposed folder is derived.
    ASSERT_TRUE(doc.OnSaveDocument(Path("plan.xml")));
    Ui().answerPath(Path("plan"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportAreasJpg));
    ASSERT_EQ(Ui().dialogRequests().size(), 1);
    EXPECT_EQ(Ui().dialogRequests().front().options.folder, Path("plan"));
    // The test does not create this folder itself, so it has to come into being while the command
    // runs.
    EXPECT_TRUE(QFileInfo(Path("plan")).isDir());
    // The file is named by the area's number and its sID, and the 400 × 200 area gives one pixel
    // per unit.
    EXPECT_EQ(QImageReader(Path("plan/1_Sokl.jpg")).size(), QSize(400, 200));
    EXPECT_TRUE(Ui().messages().isEmpty());
}

TEST_F(ViewExportsTest, AreaPicturesThatCannotBeWrittenAreReported)
{
    // No such folder exists, so the document's only area fails: 1 of 1 in the message.
    Ui().answerPath(Path("missing"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportAreasJpg));
    ASSERT_EQ(Ui().messageIds(), QList<uint32_t>({88}));
    EXPECT_EQ(Ui().messages().front().text, QStringLiteral("Export do JPG se nezdařil u 1 ploch z 1."));
}

// The settings that decide the size of the project's picture, and the size expected from them.
struct RenderCase {
    const char* name;
    bool color;
    int32_t projectResize;
    QSize margin;
    bool noOutWall;
    QSize size;
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class ViewRenderImageTest : public ::testing::TestWithParam<RenderCase> {};

// The wall is 4040 x 2640.
TEST_P(ViewRenderImageTest, ThePictureSizeFollowsTheSettings)
{
    const RenderCase& c = GetParam();
    // ProjectResize reaches the document through the text of its settings file; the other values
    // are changed in the loaded settings.
    const QByteArray ini = "[JPG export]\r\nProjectResize=" + QByteArray::number(c.projectResize) + "\r\n";
    DocumentFixture fixture{false, ini};
    fixture.document->ChangeSettings([&c](CQuarnSettings& settings) {
        settings.display.color = c.color;
        settings.jpgExport.noOutWall = c.noOutWall;
    });
    CQuarnView view(fixture.document.get(), nullptr);
    view.SetWorkspaceSize(4040, 2640);
    view.SetMargins(c.margin.width(), c.margin.height());
    QImage picture;
    // 0 means that the picture was rendered; its size is worth checking only then.
    ASSERT_EQ(view.RenderImage(picture), 0);
    EXPECT_EQ(picture.size(), c.size);
    // The document's rendering mark must be cleared again once the picture is done.
    EXPECT_FALSE(fixture.document->IsRenderingPicture());
}

// ProjectResize halves the picture that many times: 4 divides by 16, so 4040 × 2640 gives 252 ×
// 165, rounded down. With colour off it has no effect. The last two cases fit a wall of 4000 ×
// 2600 inside its margins: (4000 + 2 · 120) / 2 = 2120 and (2600 + 2 · 70) / 2 = 1370, while
// noOutWall drops the margins and leaves 2000 × 1300.
const RenderCase kRenderCases[] = {
    {"ColourOffIsFullSize", false, 4, QSize(20, 20), false, QSize(4040, 2640)},
    {"SixteenthSize", true, 4, QSize(20, 20), false, QSize(252, 165)},
    {"MarginsAroundTheWall", true, 1, QSize(120, 70), false, QSize(2120, 1370)},
    {"WallOnly", true, 1, QSize(120, 70), true, QSize(2000, 1300)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewRenderImageTest, ::testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewExportsTest, TheProjectPictureIsSavedWhereTheUserChose)
{
    Ui().answerPath(Path("plan.jpg"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportJpg));
    EXPECT_EQ(QImageReader(Path("plan.jpg")).size(), QSize(4040, 2640));
    EXPECT_TRUE(Ui().messages().isEmpty());

    // The folder "missing" does not exist, so the second save fails. The list of ids covers both
    // saves and must hold this one message alone.
    Ui().answerPath(Path("missing/plan.jpg"));
    ASSERT_TRUE(commands->OnCommand(cmd::kExportJpg));
    EXPECT_EQ(Ui().messageIds(), QList<uint32_t>({2901}));
}

} // namespace
