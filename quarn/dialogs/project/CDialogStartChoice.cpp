/*
 * Lays the start-up choices out as a column of picture buttons, each of which ends the dialog with
 * its own code, and keeps the recent project's path and title readable after the run.
 */
#include "CDialogStartChoice.h"

#include "LauncherButtons.h"
#include "text/PathText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CDialogStartChoice::CDialogStartChoice(platform::UiServices& ui, const QString& mruPath, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogStartChoice"), QStringLiteral("Vyberte jednu z možností"), parent),
      m_mruPath(mruPath), m_mruTitle(PathGetTitle(mruPath))
{
    // No close box: the dialog ends with a choice, or Esc.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    const LauncherButton buttons[] = {
        {kNewButton, "document-new", 236, "Nový projekt", kNewProject},
        {kOpenButton, "document-open", 218, "Otevřít existující projekt", kOpenProject},
        {kLastButton, "document-open-recent", 237, "Otevřít naposledy\npoužívaný uložený projekt:", kOpenLastProject},
        {kQuitButton, "application-exit", 308, "Ukončit QUARN", kQuit},
    };
    // Counts grid rows, not buttons: the title line takes row 3, which moves the quit button to
    // row 4.
    int row = 0;
    for (const LauncherButton& button : buttons) {
        AddLauncherButton(*this, *grid, row++, button);
        if (button.controlId == kLastButton) {
            auto* title = new QLabel(m_mruTitle, this);
            title->setObjectName(platform::ControlName(kLastTitle));
            grid->addWidget(title, row++, 1);
        }
    }
    // With no recent project the button stays in its place but can't be pressed, so
    // kOpenLastProject comes only with a path.
    platform::EnableControl(*this, kLastButton, !m_mruPath.isEmpty());
}
