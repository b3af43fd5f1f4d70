/*
 * Checks the conversion of an older catalogue started from the project's database dialog, from the
 * click to the files and the project entry it leaves. The fixture joins a project with its own
 * folders, an older catalogue to convert and a library loaded at run time. The tests queue two
 * paths and the answer to the question, click the button, and compare message ids, files and the
 * document. An earlier result is often put in place first, to show when it is replaced, deleted or
 * kept.
 */
#include "BuildPaths.h"
#include "databases/CDialogProjectDatabases.h"
#include "databases/conversion/tests/OlderCatalogueFixture.h"

#include "doc/tests/CatalogueDocumentFixture.h"

#include "VornikModule.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <QFileInfo>
#include <QLibrary>
#include <QTableWidget>

#include <gtest/gtest.h>

const platform::StringTable& QuarnProgramStrings();

using platform::ControlName;
using M = CDialogProjectDatabases;

namespace {

// "Fliesen..." in the manager of a project whose database and texture
// folders are its own, over the older-catalogue library's stand-in.
class ProjectDatabasesConversionTest : public ::testing::Test,
                                       public CatalogueDocumentFixture,
                                       public OlderCatalogueFixture {
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&QuarnProgramStrings());
        // Loading is asserted here, so when the library is missing SetUp fails and the test body
        // is not run.
        ASSERT_TRUE(vornikLibrary.load()) << vornikLibrary.errorString().toStdString();
    }

    // The context holds pointers to members of the fixture, so the dialog must not outlive the
    // test. The conversion is filled in completely before it is assigned to the context, and its
    // presence is what enables the button.
    std::unique_ptr<M> Open()
    {
        ProjectDatabasesContext context;
        context.launcher = &f.launcher;
        FliesenConversionContext conversion;
        conversion.clock = &f.clock;
        conversion.vornik = &vornik;
        conversion.templatePath = QString::fromUtf8(QUARN_CATALOG_TEMPLATE);
        conversion.logFolder = folder.path();
        conversion.createdBy = QStringLiteral("QUARN 3.1");
        context.conversion = conversion;
        return std::make_unique<M>(f.ui, doc, context);
    }

    // Clicks "Fliesen..." and answers the older catalogue, its textures and
    // the question.
    void Convert(M& dialog, platform::MessageAnswer answer = platform::MessageAnswer::Yes)
    {
        // The answers are used in the order asked: the older catalogue, then its textures, then
        // the question. All must be queued first, because the whole conversion runs inside the
        // click.
        f.ui.answerPath(older.Path());
        f.ui.answerPath(SourceRoot());
        f.ui.answerMessage(answer);
        ASSERT_TRUE(dialog.setFieldValue(ControlName(M::kConvert), true));
    }

    QString NewDb() const { return DatabasePath(QStringLiteral("Fliesen2Quarn")); }
    QString NewTextures() const { return TextureFolder() + QStringLiteral("/Fliesen2Quarn"); }
    QList<uint32_t> MessageIds() const
    {
        QList<uint32_t> ids;
        for (const platform::UiMessage& message : f.ui.messages())
            ids << message.stringId;
        return ids;
    }
    // An earlier result that must stay or go.
    void PutEarlierResult() const
    {
        // Leaves a texture folder "old" and a file with the text "earlier". Neither comes from a
        // conversion, so their presence afterwards shows whether the earlier result was touched.
        QDir().mkpath(NewTextures() + QStringLiteral("/old"));
        QFile file(NewDb());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }

    // The module is built from the library, and members are initialized in the order of
    // declaration, so the library has to stay first.
    QLibrary vornikLibrary{QString::fromUtf8(QUARN_VORNIK_LIBRARY)};
    VornikModule vornik{vornikLibrary};
};

TEST_F(ProjectDatabasesConversionTest, AConvertedCatalogueIsAddedToTheProjectLikeAnAddedDatabase)
{
    AddTile(4);
    PutEarlierResult();
    const auto dialog = Open();
    ASSERT_TRUE(dialog->findChild<QWidget*>(ControlName(M::kConvert))->isEnabled());
    Convert(*dialog);
    // 132 is the question before the conversion; 133 is shown when it ends without problems and
    // 134 when some were counted.
    EXPECT_EQ(MessageIds(), (QList<uint32_t>{132, 133}));
    const CTileDatabase* database = doc.TileDatabases().Database(1);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->path, NewDb());
    EXPECT_EQ(database->textures, QStringLiteral("Fliesen2Quarn"));
    EXPECT_TRUE(dialog->m_bChanged);
    EXPECT_EQ(dialog->findChild<QTableWidget*>(ControlName(M::kList))->currentRow(), 0);
    EXPECT_EQ(Query(NewDb(), QStringLiteral("SELECT Title1 FROM tl_Tile")), QStringList{QStringLiteral("Dlaždice 4")});
    // The earlier texture folder is replaced as a whole and not merged: "old" is gone and the new
    // picture is there.
    EXPECT_FALSE(QFileInfo::exists(NewTextures() + QStringLiteral("/old")));
    EXPECT_TRUE(QFileInfo::exists(NewTextures() + QStringLiteral("/QUARN OEM/Alfa/Rio/rio.jpg")));
    EXPECT_TRUE(f.launcher.launches().isEmpty());
}

TEST_F(ProjectDatabasesConversionTest, ProblemsAreCountedAndTheirLogIsOpened)
{
    AddTile(12);
    // Changes two properties of the only tile, and each one leads to a problem: the message counts
    // 2 and the log has two numbered lines for tile 12.
    older.Execute(QStringLiteral("UPDATE tblFliesen SET MaterialID = 3, \"Glanz/Matt\" = 4"));
    const auto dialog = Open();
    Convert(*dialog);
    ASSERT_EQ(MessageIds(), (QList<uint32_t>{132, 134}));
    EXPECT_TRUE(f.ui.messages().back().text.contains(QStringLiteral("Zjištěno 2 nekritických chyb")));
    const QString log = Path(QStringLiteral("QUARN_Fliesen.log"));
    ASSERT_EQ(f.launcher.launches().size(), 1);
    // The log itself is given to the launcher as the program to start.
    EXPECT_EQ(f.launcher.launches().front().program, log);
    const QString text = ReadUnicodeFile(log);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1: u dlaždice ID: 12 doplněn materiál\r\n2: u dlaždice ID: 12 "
                                             "doplněna lesklost\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Import skončil, zjištěno 2 chyb.\n\r\n")));
    // Problems of this kind do not stop the conversion, so the database is added all the same.
    EXPECT_NE(doc.TileDatabases().Database(1), nullptr);
}

TEST_F(ProjectDatabasesConversionTest, AFailedConversionLeavesNoResultBehind)
{
    PutEarlierResult();
    QFile file(older.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file gets a 20-byte header followed by 2028 zero bytes, 2048 in all, and no tables. The
    // length is passed explicitly because the literal contains zero bytes that would otherwise end
    // it.
    file.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2028, '\0'));
    file.close();
    const auto dialog = Open();
    Convert(*dialog);
    EXPECT_EQ(MessageIds(), (QList<uint32_t>{132, 136, 135}));
    // By then the question had been answered with Yes, so the earlier result is gone as well:
    // neither the old files nor a half-finished new one remains.
    EXPECT_FALSE(QFileInfo::exists(NewDb()));
    EXPECT_FALSE(QFileInfo::exists(NewTextures()));
    EXPECT_EQ(doc.TileDatabases().Database(1), nullptr);
}

// Where the conversion stops before it deletes anything.
struct Refusal {
    const char* name;
    int answeredPaths; // how many of the two paths are answered
    platform::MessageAnswer answer;
    bool projectHoldsTheResult;
    QList<uint32_t> messages;
};

class ConversionRefusal : public ProjectDatabasesConversionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConversionRefusal, LeavesTheEarlierResult)
{
    const Refusal& c = GetParam();
    PutEarlierResult();
    if (c.projectHoldsTheResult) {
        // The catalogue object ends with this block, before the dialog is opened; the database
        // added next is the one the conversion would have to overwrite.
        TestCatalogue catalogue(NewDb(), QStringLiteral("1"), {QStringLiteral("CZ")});
        AddOpenDatabase(QStringLiteral("Fliesen2Quarn"));
    }
    const auto dialog = Open();
    const QString paths[] = {older.Path(), SourceRoot()};
    for (int i = 0; i < c.answeredPaths; ++i)
        f.ui.answerPath(paths[i]);
    // An empty path stands for a cancelled choice. It is queued after the answered ones, so with
    // one answered path it meets the question for the textures.
    if (c.answeredPaths < 2)
        f.ui.answerPath(QString());
    // An answer is queued only for the case that gets as far as the question.
    if (c.messages.contains(132))
        f.ui.answerMessage(c.answer);
    ASSERT_TRUE(dialog->setFieldValue(ControlName(M::kConvert), true));
    EXPECT_EQ(MessageIds(), c.messages);
    EXPECT_TRUE(QFileInfo::exists(NewDb()));
    EXPECT_TRUE(QFileInfo::exists(NewTextures() + QStringLiteral("/old")));
}

// The cases follow the order of the conversion's questions: no catalogue, no texture folder, then
// No to the question. In the last case both paths are given, but message 3 comes in place of the
// question because the project holds the result.
INSTANTIATE_TEST_SUITE_P(
    Fliesen, ConversionRefusal,
    ::testing::Values(Refusal{"NoOlderCatalogueChosen", 0, platform::MessageAnswer::Yes, false, {}},
                      Refusal{"NoTextureFolderChosen", 1, platform::MessageAnswer::Yes, false, {}},
                      Refusal{"NotConfirmed", 2, platform::MessageAnswer::No, false, {132}},
                      Refusal{"TheProjectUsesTheResult", 2, platform::MessageAnswer::Yes, true, {3}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
