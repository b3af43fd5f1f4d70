/*
 * Drives the Qt boxes and dialogs behind QtUiServices and checks both what they show and what the
 * call returns. A modal call blocks until its dialog closes, so a test first arms WhenShown and
 * then makes the call. A timer running in the dialog's own event loop finds the window, and the
 * test's action reads it and closes it. What the action saw travels back through a shared pointer,
 * which the test reads after the call has returned. NoteDialog plays a caller's own dialog for
 * runModal.
 */
#include "ui/ModalDialog.h"
#include "ui/QtUiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace platform {
namespace {

// Waits in the dialog's own event loop until a top-level widget of type T is
// shown, then hands it to the action (which closes it).
template <typename T>
void WhenShown(std::function<void(T*)> action)
{
    // The timer has to outlive this function, which returns before the dialog opens. The
    // application owns it in case no matching window ever comes up.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(widget);
            if (found && found->isVisible()) {
                // Stopped before the action runs, so that an event loop inside the action cannot
                // start it a second time. deleteLater waits until this handler has returned, as
                // the handler and its captured action live only as long as the timer's connection.
                timer->stop();
                timer->deleteLater();
                action(found);
                return;
            }
        }
    });
    timer->start(10);
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// What the box showed when it came up; filled in once it is clicked.
std::shared_ptr<SeenBox> ClickWhenShown(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<SeenBox>();
    // The values are copied before the click, because the click ends the box. The braces fill
    // SeenBox in the order of its fields, so the two must change together.
    WhenShown<QMessageBox>([seen, button](QMessageBox* box) {
        *seen = {box->windowTitle(), box->text(), box->icon(), box->windowModality(),
                 box->standardButtons(), box->standardButton(box->defaultButton())};
        box->button(button)->click();
    });
    return seen;
}

class QtUiServicesTest : public ::testing::Test {
protected:
    // The display name is the title expected of a box whose message gives no caption.
    void SetUp() override { QGuiApplication::setApplicationDisplayName("QUARN"); }

    QtUiServices m_ui;
};

TEST_F(QtUiServicesTest, AStopBoxShowsTheTextUnderTheApplicationsTitle)
{
    const auto seen = ClickWhenShown(QMessageBox::Ok);
    EXPECT_EQ(m_ui.messageText("Chyba!", MessageIcon::Stop), MessageAnswer::Ok);
    EXPECT_EQ(seen->title, "QUARN");
    EXPECT_EQ(seen->text, "Chyba!");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->modality, Qt::ApplicationModal);
}

TEST_F(QtUiServicesTest, AQuestionReturnsTheButtonThatWasClicked)
{
    const auto seen = ClickWhenShown(QMessageBox::No);
    UiMessage message;
    message.text = "Uložit?";
    message.caption = "Editor";
    message.icon = MessageIcon::Question;
    message.buttons = MessageButtons::YesNoCancel;
    EXPECT_EQ(m_ui.showMessage(message), MessageAnswer::No);
    EXPECT_EQ(seen->title, "Editor");
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(seen->buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(seen->defaultButton, QMessageBox::Yes);
}

TEST_F(QtUiServicesTest, EscapeOnABoxWithCancelAnswersCancel)
{
    // reject() closes the box without a click on a button, so the answer Cancel cannot come from a
    // clicked button here.
    WhenShown<QMessageBox>([](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(m_ui.messageText("?", MessageIcon::Exclamation, MessageButtons::RetryCancel),
              MessageAnswer::Cancel);
}

TEST_F(QtUiServicesTest, AnOpenDialogStartsInTheFolderWithTheFiltersAndGivesTheChosenFile)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("plan.xml");
    // Creates an empty file, so that the dialog has an existing one to accept.
    QFile(path).open(QIODevice::WriteOnly);
    auto filters = std::make_shared<QStringList>();
    auto directory = std::make_shared<QString>();
    WhenShown<QFileDialog>([filters, directory, path](QFileDialog* dialog) {
        *filters = dialog->nameFilters();
        *directory = dialog->directory().absolutePath();
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    FileDialogOptions options;
    options.title = "Otevřít QUARN projekt...";
    options.filter = "QUARN projekt (*.xml)|*.xml||";
    options.folder = folder.path();
    EXPECT_EQ(m_ui.openFileName(options), path);
    EXPECT_EQ(*filters, QStringList({"QUARN projekt (*.xml)"}));
    EXPECT_EQ(*directory, QDir(folder.path()).absolutePath());
}

TEST_F(QtUiServicesTest, ASaveDialogAddsTheDefaultSuffix)
{
    QTemporaryDir folder;
    WhenShown<QFileDialog>([](QFileDialog* dialog) {
        dialog->selectFile("novy");
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogOptions options;
    options.folder = folder.path();
    options.defaultSuffix = "xml";
    EXPECT_EQ(m_ui.saveFileName(options), QDir(folder.path()).filePath("novy.xml"));
}

struct ProposedNameCase {
    const char* name;
    QString proposed; // from data: a project's or pattern's name
    QString saved;    // the file accepted as proposed, in the dialog's folder
};

void PrintTo(const ProposedNameCase& c, std::ostream* os) { *os << c.name; }

class ProposedSaveName : public ::testing::TestWithParam<ProposedNameCase> {
protected:
    void SetUp() override { QGuiApplication::setApplicationDisplayName("QUARN"); }

    QtUiServices m_ui;
};

// The name a save dialog proposes is one file of its folder, whatever the
// data it came from holds; accepted as proposed, it is saved there.
TEST_P(ProposedSaveName, IsOneFileOfTheDialogsFolder)
{
    // The dialog starts two folders below the top, so that ../../unik taken as a path would name a
    // file in the top folder: outside the dialog's folder, but still inside the temporary one.
    QTemporaryDir top;
    const QString folder = QDir(top.path()).filePath("a/b");
    ASSERT_TRUE(QDir().mkpath(folder));
    WhenShown<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    FileDialogOptions options;
    options.folder = folder;
    options.fileName = GetParam().proposed;
    options.defaultSuffix = "xml";
    EXPECT_EQ(m_ui.saveFileName(options).toStdString(), QDir(folder).filePath(GetParam().saved).toStdString());
}

// Each slash, backslash, bidi override and line feed is expected to become one underscore: c/unik
// gives c_unik, and the default suffix makes it c_unik.xml. In ../../unik the slashes are replaced
// and the dots stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProposedSaveName,
    ::testing::Values(ProposedNameCase{"APlainName", "Koupelna", "Koupelna.xml"},
                      // A name with a dot has a suffix already: none is added.
                      ProposedNameCase{"UpTwoFolders", "../../unik", ".._.._unik"},
                      ProposedNameCase{"BackslashesUpTwoFolders", "..\\..\\unik", ".._.._unik"},
                      ProposedNameCase{"IntoASubfolder", "c/unik", "c_unik.xml"},
                      ProposedNameCase{"TurnedRoundByABidiOverride", QString::fromUtf8("byt\u202Elmx"),
                                       "byt_lmx.xml"},
                      ProposedNameCase{"ALineFeed", "byt\nplan", "byt_plan.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtUiServicesTest, ACancelledFileDialogGivesNoPath)
{
    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(m_ui.openFileName({}).isEmpty());
}

TEST_F(QtUiServicesTest, TheColourDialogSpeaksBgrValues)
{
    auto initial = std::make_shared<QColor>();
    WhenShown<QColorDialog>([initial](QColorDialog* dialog) {
        *initial = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    // The lowest byte is red: 0x00FF8040 opens the dialog on red 0x40, green 0x80 and blue 0xFF,
    // and the chosen 0x12, 0x34, 0x56 comes back as 0x00563412.
    EXPECT_EQ(m_ui.chooseColour(0x00FF8040u, "Barva spár"), std::optional<uint32_t>(0x00563412u));
    EXPECT_EQ(*initial, QColor(0x40, 0x80, 0xFF));

    WhenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    // A cancelled dialog needs an answer that is no colour, as 0 is itself one, black.
    EXPECT_EQ(m_ui.chooseColour(0), std::nullopt);
}

// A modal dialog the widgets side would write: a QDialog behind ModalDialog.
class NoteDialog : public ModalDialog {
public:
    QString dialogName() const override { return "NoteDialog"; }
    int execModal() override
    {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        // exec() runs until the dialog closes, and its result is mapped to the ModalDialog codes
        // that runModal is expected to hand back.
        return dialog.exec() == QDialog::Accepted ? kDialogOk : kDialogCancel;
    }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }
};

TEST_F(QtUiServicesTest, RunsAModalDialogUntilItIsClosed)
{
    NoteDialog note;
    // Each WhenShown serves one dialog, so it is armed again before the second run.
    WhenShown<QDialog>([](QDialog* dialog) { dialog->accept(); });
    EXPECT_EQ(m_ui.runModal(note), kDialogOk);
    WhenShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(m_ui.runModal(note), kDialogCancel);
}

} // namespace
} // namespace platform
