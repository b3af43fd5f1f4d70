/*
 * Builds the question whether to start a macro and turns the dialog's result into an answer.
 * AskMacroStart runs it through the library's ui, which may set the check box by setFieldValue
 * before Answer reads it.
 */
#include "MacroStartQuestion.h"

#include "LibraryMessages.h"

#include "ui/UiServices.h"

#include <QVariant>

namespace dmconn {

MacroStartQuestion::MacroStartQuestion(const QString& macroName)
    : m_text(QString(LibraryString(12)).replace(QLatin1String("%s"), macroName))
{
}

QString MacroStartQuestion::Caption() const { return QStringLiteral("Spustit makro?"); }

QString MacroStartQuestion::dialogName() const { return QStringLiteral("MacroStartQuestion"); }

// Without a window there is nobody to ask; Answer turns this cancel into kIgnore.
int MacroStartQuestion::execModal() { return platform::kDialogCancel; }

bool MacroStartQuestion::setFieldValue(const QString& field, const QVariant& value)
{
    if (field != QLatin1String("dontAskAgain") || !value.canConvert<bool>())
        return false;
    m_dontAskAgain = value.toBool();
    return true;
}

int MacroStartQuestion::Answer(int result) const
{
    // Tested first, so a ticked check box has no effect when the dialog is cancelled.
    if (result != platform::kDialogOk)
        return kIgnore;
    return m_dontAskAgain ? kStartAlways : kStart;
}

int AskMacroStart(const QString& macroName)
{
    platform::UiServices* ui = LibraryUi();
    if (!ui)
        return MacroStartQuestion::kIgnore;
    MacroStartQuestion question(macroName);
    return question.Answer(ui->runModal(question));
}

} // namespace dmconn
