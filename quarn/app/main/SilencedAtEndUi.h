#pragma once

#include "ui/UiServices.h"

// The program's user interface until there is no screen to show it on (the
// display has gone): from then on every message gets the answer that
// changes nothing (Storno, Ne, OK), every dialog is cancelled, and nothing
// is shown.
class SilencedAtEndUi : public platform::UiServices
{
public:
    explicit SilencedAtEndUi(platform::UiServices& shown) : m_shown(shown) {}

    void Silence() { m_silenced = true; }

    platform::MessageAnswer showMessage(const platform::UiMessage& message) override;
    QString openFileName(const platform::FileDialogOptions& options) override;
    QString saveFileName(const platform::FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(platform::ModalDialog& dialog) override;
    void beep() override;

private:
    platform::UiServices& m_shown;
    bool m_silenced = false;
};
