/*
 * Drives the import dialog through its "ctl_<id>" controls and checks what the user would see and
 * what is left on disk. The fixture builds a small picture tree in a temporary folder and a dialog
 * whose messages, help calls and write protection check are all replaced by recorders or lists.
 * Tests that import start the real worker thread and pump events until it ends; the others check
 * refused starts, the about box, help and the pictures on the controls.
 */
#include "BuildPaths.h"
#include "CImportDlg.h"
#include "CatalogDatabase.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "strings/StringTable.h"
#include "ui/ModalDialog.h"
#include "ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

const platform::StringTable& ImporterDialogStrings();

namespace {

// Reads what the about box shows while it would be on screen.
class AboutReadingUi : public platform::ScriptedUiServices {
public:
    // ModalDialog need not be a QDialog, so the cast goes across to the other base and gives null
    // for boxes that are none. The texts and the picture size are copied before the base class
    // handles the dialog, because the test looks at them only after the box is gone.
    int runModal(platform::ModalDialog& dialog) override
    {
        if (const auto* box = dynamic_cast<QDialog*>(&dialog)) {
            for (int id = 1000; id <= 1003; ++id)
                aboutLines << box->findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(id))->text();
            aboutPicture = box->findChild<QLabel*>(QStringLiteral("ctl_1008"))->pixmap().size();
        }
        return ScriptedUiServices::runModal(dialog);
    }

    QStringList aboutLines;
    QSize aboutPicture;
};

// Each test gets its own folder, pictures and dialog. The dialog is declared last because it holds
// pointers to ui and bundle and its callbacks use the lists above it.
class ImportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallStringTable(&ImporterDialogStrings());
        ASSERT_TRUE(folder.isValid());
        source = folder.filePath(QStringLiteral("textures"));
        // Writes p0.jpg to p2.jpg into one folder three levels below the source; these are the
        // three tiles the first import reports.
        for (int i = 0; i < 3; ++i) {
            const QString path = source + QStringLiteral("/B/F/S/p%1.jpg").arg(i);
            QDir().mkpath(QFileInfo(path).path());
            QImage picture(10, 10, QImage::Format_RGB32);
            picture.fill(Qt::red);
            ASSERT_TRUE(picture.save(path, "JPG"));
        }
        ASSERT_TRUE(bundle.load(QStringLiteral("QuarnEditImpJpgRes"), QString::fromUtf8(QUARN_BIN_DIR)));
        ImportDialogContext context;
        context.ui = &ui;
        context.bundle = &bundle;
        context.openDocument = [this](const QString& path) { opened << path; };
        context.programFolder = QString::fromUtf8(QUARN_BIN_DIR);
        context.dataFolder = folder.path();
        context.ownIniPath = folder.filePath(QStringLiteral("QuarnEditImpJpg.ini"));
        context.title = QStringLiteral("QuarnEditImpJpg 1.3 CZ");
        context.threadCount = 2;
        // The list decides what is write protected, so the outcome does not depend on file
        // permissions or on the user running the tests.
        context.isReadOnly = [this](const QString& path) { return readOnly.contains(path); };
        dialog = std::make_unique<CImportDlg>(std::move(context));
        // Field 1000 is the source and 1002 the target. new.mdb does not exist yet, so a start
        // from this state has to create it.
        Field(1000)->setText(source);
        Field(1002)->setText(folder.filePath(QStringLiteral("new.mdb")));
    }
    void TearDown() override
    {
        // The dialog goes while the string table is still installed; the table is global and is
        // removed so that it does not reach into the next test.
        dialog.reset();
        platform::InstallStringTable(nullptr);
    }

    QLineEdit* Field(int id) { return dialog->findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(id)); }

    // The worker's Finished signal reaches the dialog through this thread's event loop, so the
    // wait must process events instead of just sleeping. After a refused start IsRunning is false
    // and the loop ends at once.
    void StartAndWait()
    {
        dialog->OnStart();
        while (dialog->IsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QString LastMessage() const { return ui.messages().isEmpty() ? QString() : ui.messages().last().text; }

    QTemporaryDir folder;
    QString source;
    QStringList readOnly;
    QStringList opened;
    AboutReadingUi ui;
    platform::ResourceBundle bundle;
    std::unique_ptr<CImportDlg> dialog;
};

// The first run creates the target and adds 3 tiles. Then p1.jpg is deleted, and the second run on
// the same target must add 0 and remove 1.
TEST_F(ImportDialog, ANewTargetIsFilledAndASecondStartUpdatesIt)
{
    StartAndWait();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{258});
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("3 dlaždic bylo přidáno do databáze")));
    EXPECT_EQ(dialog->StatusText(), QStringLiteral("Dokončeno"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("QuarnEditImpJpg 1.3 CZ"));
    // close() returns true only if the dialog accepts closing, which shows that the finished run
    // no longer holds it open. The object lives on and does the second run.
    dialog->show();
    EXPECT_TRUE(dialog->close());

    QFile::remove(source + QStringLiteral("/B/F/S/p1.jpg"));
    StartAndWait();
    EXPECT_EQ(LastMessage(), QStringLiteral("Operace úspěšně dokončena.\n\n0 dlaždic bylo přidáno do databáze"
                                            "\n1 dlaždic bylo z databáze odstraněno (nenalezena textura)"));
    QFile log(folder.filePath(QStringLiteral("quarneditimpjpg.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The log is read as 16-bit units after its first two bytes: a file of 22 bytes gives (22 - 2)
    // / 2 = 10 units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Tvorba nové databáze: NO\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("---\r\nDokončeno\r\n")));
}

// One refused start: the code field to change, or 0 to leave the codes alone, the text to put
// there, whether the target is write protected, and the number of the one message expected.
struct RefusedStart {
    const char* name;
    int codeField;
    const char* code;
    bool readOnlyTarget;
    uint32_t message;
};

class ImportDialogRefuses : public ImportDialog, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(ImportDialogRefuses, TheStartAndChangesNothing)
{
    const RefusedStart& c = GetParam();
    if (c.codeField)
        Field(c.codeField)->setText(QString::fromUtf8(c.code));
    const QString target = folder.filePath(QStringLiteral("existing.mdb"));
    if (c.readOnlyTarget) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Known content, so that the check at the end notices if the refused start wrote to the
        // file.
        file.write("keep");
        file.close();
        readOnly << target;
        Field(1002)->setText(target);
    }

    dialog->OnStart();

    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{c.message});
    EXPECT_EQ(dialog->StatusText(), QStringLiteral("Připraven"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("new.mdb"))));
    if (c.readOnlyTarget) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep"));
    }
}

// An empty code and a repeated code share message 264, while the write protected target gives 253.
// The last argument turns each name into the end of the test's name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ImportDialogRefuses,
                         ::testing::Values(RefusedStart{"EmptyCode", 1015, "", false, 264},
                                           RefusedStart{"SameCodeTwice", 1016, "CZ", false, 264},
                                           RefusedStart{"ReadOnlyTarget", 0, "", true, 253}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportDialog, APasswordProtectedTargetIsRefusedAndLeftAlone)
{
    const QString target = folder.filePath(QStringLiteral("locked.mdb"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARN_BIN_DIR) + QStringLiteral("/QuarnEdit.dbt"), target));
    {
        // The inner block destroys the database object before the file is read, so the bytes
        // compared later are those of a file this test no longer has open.
        CatalogDatabase database;
        ASSERT_EQ(database.Open(target, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(QStringLiteral("secret"), 1000));
    }
    QFile before(target);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Taken after the password is set; the refused start must leave the file the same byte for
    // byte.
    const QByteArray bytes = before.readAll();
    before.close();
    Field(1002)->setText(target);

    dialog->OnStart();

    EXPECT_FALSE(dialog->IsRunning());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(LastMessage().contains(target));
    EXPECT_EQ(dialog->StatusText(), QStringLiteral("Připraven"));
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(ImportDialog, TheAboutBoxShowsTheProgramAndItsPictureStretchedOverItsPlace)
{
    // click() calls the handler directly, so the about box has been run and read by the time it
    // returns.
    dialog->findChild<QPushButton*>(QStringLiteral("ctl_1023"))->click();
    EXPECT_EQ(ui.modalDialogsRun(), QStringList{QStringLiteral("CAboutDlg")});
    EXPECT_EQ(ui.aboutLines, (QStringList{QStringLiteral("QuarnEditImpJpg 1.3 CZ"), QString(),
                                          QStringLiteral("Copyright © Vyomira"), QStringLiteral("ver. 1.3.0.5")}));
    EXPECT_EQ(ui.aboutPicture, QSize(295, 92));
}

TEST_F(ImportDialog, HelpOpensTheHelpFileInTheProgramFolder)
{
    // The path lands in the opened list through the fixture's openDocument, and no viewer starts.
    dialog->findChild<QPushButton*>(QStringLiteral("ctl_1025"))->click();
    EXPECT_EQ(opened, QStringList{QString::fromUtf8(QUARN_BIN_DIR) + QStringLiteral("/QuarnEditImpJpg.chm")});
}

TEST_F(ImportDialog, ThePictureButtonsTheBannerAndTheIconHavePictures)
{
    for (const int id : {1023, 1024, 1025}) {
        const auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
        // Ends the test before a missing button is dereferenced; the id in the output tells which
        // one it was.
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << id;
        EXPECT_FALSE(button->toolTip().isEmpty()) << id;
    }
    EXPECT_FALSE(dialog->windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("banner"))->pixmap().size(), QSize(420, 48));
}

// Codes are compared with case: "cz" passes in the same field where "CZ" is refused as a repeat,
// and the import runs to its closing message 258.
TEST_F(ImportDialog, ACaseDifferentCodePasses)
{
    Field(1016)->setText(QStringLiteral("cz"));
    StartAndWait();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{258});
}

} // namespace
