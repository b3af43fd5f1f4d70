/*
 * Turns the program's requests for messages, files, folders and colours into Qt dialogs and their
 * results back into plain values. Such a request builds its dialog on the stack with the current
 * owner as parent, runs it through ExecActive, which handles the focus before and after, and
 * translates the outcome. The file and folder requests share PrepareFileDialog for the set-up and
 * RunFileDialog for the run. Cancelling yields an empty string for a path and no value for a
 * colour. The exception is runModal, where the dialog runs its own loop.
 */
#include "ui/QtUiServices.h"

#include "ui/ActiveModal.h"
#include "ui/FileFilter.h"
#include "ui/ModalDialog.h"
#include "files/FolderHandle.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators listed above.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The first button of a box is its default, as in the boxes the texts were
// written for.
QMessageBox::StandardButton FirstButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort;
    // Ok and OkCancel both come here.
    default:
        return QMessageBox::Ok;
    }
}

// A box closed without a button (Escape, the window's close) gives Cancel
// where it has one, else its only answer.
MessageAnswer Answer(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    // Cancel has no case of its own and arrives here together with a box closed without a button.
    default:
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

QString Caption(const QString& caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

QString RunFileDialog(QFileDialog& dialog)
{
    // value(0) gives an empty string for an empty selection, so callers see the same result as for
    // a cancelled dialog.
    return ExecActive(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

void PrepareFileDialog(QFileDialog& dialog, const FileDialogOptions& options)
{
    // Blocks input to all windows of the program, not just the owner's, while the dialog is open.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(options.title);
    // With no folder given, the dialog keeps the directory it starts in by itself.
    if (!options.folder.isEmpty())
        dialog.setDirectory(options.folder);
    const QStringList filters = NameFiltersFromPipes(options.filter);
    // A filter that yields no usable pair leaves the dialog's own filter in place.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    // The proposed name comes from data (a project's, pattern's or host
    // project's name): it proposes one file of the dialog's folder, never a
    // path out of it nor a name that hides what it is.
    const QString proposed = PlainNameFrom(options.fileName);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
}

QtUiServices::QtUiServices(QWidget* owner)
    : m_owner(owner)
{
}

void QtUiServices::setOwner(QWidget* owner)
{
    // The owner is read when a dialog is made, so a change affects the next dialog and not one
    // already open.
    m_owner = owner;
}

MessageAnswer QtUiServices::showMessage(const UiMessage& message)
{
    QMessageBox box(BoxIcon(message.icon), Caption(message.caption), message.text,
                    BoxButtons(message.buttons), m_owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(FirstButton(message.buttons));
    return Answer(ExecActive(box), message.buttons);
}

QString QtUiServices::openFileName(const FileDialogOptions& options)
{
    QFileDialog dialog(m_owner);
    PrepareFileDialog(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog);
}

QString QtUiServices::saveFileName(const FileDialogOptions& options)
{
    QFileDialog dialog(m_owner);
    PrepareFileDialog(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog);
}

QString QtUiServices::folderName(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(m_owner);
    // Only the title and folder are set; the other options keep their defaults.
    FileDialogOptions options;
    options.title = title;
    options.folder = startFolder;
    PrepareFileDialog(dialog, options);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in Directory mode, which is set just before.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return RunFileDialog(dialog);
}

std::optional<uint32_t> QtUiServices::chooseColour(uint32_t initial, const QString& title)
{
    // 0x00BBGGRR: red in the low byte.
    QColorDialog dialog(QColor(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF)),
                        m_owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    // An empty title leaves the one Qt gives the dialog.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (ExecActive(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    // Packs the colour the way initial was unpacked, with the top byte zero: red 255, green 128,
    // blue 0 gives 0xFF | 0x80 << 8 = 0x000080FF. Alpha is dropped.
    return uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
}

int QtUiServices::runModal(ModalDialog& dialog)
{
    return dialog.execModal();
}

void QtUiServices::beep() { QApplication::beep(); }

} // namespace platform
