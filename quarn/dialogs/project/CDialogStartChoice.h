#pragma once

#include "dialogs/FieldExchange.h"

// "Vyberte jednu z možností": the end of start-up when the program runs on
// its own. It ends with the code of the chosen button; the caller carries
// the choice out.
class CDialogStartChoice : public platform::CFieldDialog
{
    Q_OBJECT
public:
    static constexpr int kNewProject = -50;
    static constexpr int kOpenProject = -51;
    static constexpr int kOpenLastProject = -52;
    static constexpr int kQuit = -60;
    enum Control {
        kNewButton = 1147, kOpenButton = 1148, kLastButton = 1149, kQuitButton = 1153, kLastTitle = 1155
    };

    // mruPath: the most recently used project ("" when there is none).
    CDialogStartChoice(platform::UiServices& ui, const QString& mruPath, QWidget* parent = nullptr);

    const QString& MruPath() const { return m_mruPath; }
    const QString& MruTitle() const { return m_mruTitle; }

private:
    QString m_mruPath;
    QString m_mruTitle;
};
