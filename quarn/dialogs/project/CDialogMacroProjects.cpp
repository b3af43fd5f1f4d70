/*
 * Builds the project manager out of three picture buttons, two read-only name fields and a line of
 * plain buttons. Each control is named from its Control id, and the connections, the enabling at
 * the end and SetProjects all reach it by that id. The choice leaves as the dialog's result code;
 * the about box is the one button that leaves the dialog running.
 */
#include "CDialogMacroProjects.h"

#include "LauncherButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogMacroProjects::CDialogMacroProjects(platform::UiServices& ui, bool projectOpen, AboutBoxContext about,
                                           QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogMacroProjects"), QStringLiteral("Správce projektů makra QUARN"), parent),
      m_about(std::move(about))
{
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    const LauncherButton buttons[] = {
        {kNewButton, "document-new", 280, "Nový projekt", kNewList},
        {kOpenButton, "document-open", 281, "Otevřít existující projekt", kOpenList},
        {kBackUpButton, "document-save-as", 282, "Zálohovat projekt", kBackUpList},
    };
    int row = 0;
    for (const LauncherButton& button : buttons)
        AddLauncherButton(*this, *grid, row++, button);
    // The row count carries on from the three launcher buttons, so the fields take rows 3 and 4
    // and the button line row 5.
    const std::pair<int, const char*> fields[] = {{kProjectList, "QUARN Domal projekt:"}, {kHostProject, "Domal projekt:"}};
    for (const auto& [id, label] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(platform::ControlName(id));
        edit->setReadOnly(true);
        grid->addWidget(edit, row++, 1);
    }
    auto* line = new QHBoxLayout;
    const std::pair<int, const char*> pushes[] = {{kAbout, "O aplikaci"}, {kQuitButton, "Ukončit QUARN"}, {kClose, "Zavřít"}};
    for (const auto& [id, text] : pushes) {
        auto* push = new QPushButton(QString::fromUtf8(text), this);
        push->setObjectName(platform::ControlName(id));
        // Without auto-default these buttons are left out when Qt picks the one that Return
        // presses.
        push->setAutoDefault(false);
        line->addWidget(push);
    }
    grid->addLayout(line, row, 0, 1, 2);
    // Esc ends in reject as well, so both ways out give the same code.
    connect(ControlOf<QPushButton>(kClose), &QPushButton::clicked, this, &QDialog::reject);
    connect(ControlOf<QPushButton>(kQuitButton), &QPushButton::clicked, this, [this] { done(kQuit); });
    connect(ControlOf<QPushButton>(kAbout), &QPushButton::clicked, this, [this] {
        DialogDomalAbout aboutBox(Ui(), m_about, this);
        aboutBox.Run();
    });
    // Has to follow the building of the buttons, which are looked up by id.
    platform::EnableControl(*this, kBackUpButton, projectOpen);
    platform::ShowControl(*this, kQuitButton, projectOpen);
}

// Both fields stay empty until this is called, as the constructor puts no text in them.
void CDialogMacroProjects::SetProjects(const QString& hostProject, const QString& projectList)
{
    platform::PutText(*this, kProjectList, projectList);
    platform::PutText(*this, kHostProject, hostProject);
}
