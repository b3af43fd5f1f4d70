#pragma once
// The library's question whether to start a macro whose data a project being
// opened holds ("Spustit makro?"): "Spustit makro" or "Ignorovat", and a
// check box that starts the macro next time without asking. A library
// without a window system cannot show it: it ends as "Ignorovat".
#include "ui/ModalDialog.h"

#include <QString>

namespace dmconn {

class MacroStartQuestion final : public platform::ModalDialog {
public:
    // The answers: ignore, start, start and do not ask again.
    static constexpr int kIgnore = 0;
    static constexpr int kStart = 1;
    static constexpr int kStartAlways = 2;

    explicit MacroStartQuestion(const QString& macroName);

    QString Caption() const;
    QString Text() const { return m_text; }

    QString dialogName() const override;
    int execModal() override;
    // "dontAskAgain": the check box.
    bool setFieldValue(const QString& field, const QVariant& value) override;

    // The answer of a dialog that ended with result (kDialogOk starts).
    int Answer(int result) const;

private:
    QString m_text;
    bool m_dontAskAgain = false;
};

// Asks through the library's ui (none: ignore).
int AskMacroStart(const QString& macroName);

} // namespace dmconn
