#pragma once

#include "ui/UiServices.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace platform {

// Title, start folder, filters, default suffix and proposed name of a file
// dialog from the options; shared by every file dialog of the programs.
void PrepareFileDialog(QFileDialog& dialog, const FileDialogOptions& options);

// UiServices as the user sees them: Qt message boxes and file, folder and
// colour dialogs, each application-modal over the owner window.
class QtUiServices : public UiServices {
public:
    // The owner (borrowed, may be null or go away) is the window the boxes
    // and dialogs stand over.
    explicit QtUiServices(QWidget* owner = nullptr);
    void setOwner(QWidget* owner);

    MessageAnswer showMessage(const UiMessage& message) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(ModalDialog& dialog) override;
    void beep() override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace platform
