/*
 * Edits a private copy of the printer settings, either through Qt's page setup dialog or through a
 * scripted field, and hands the copy back after OK. The Qt dialog works on a temporary QPrinter,
 * which is loaded from the copy first and read back on acceptance.
 */
#include "PrintSetupDialog.h"

#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QVariant>

QString PrintSetupDialog::dialogName() const { return QStringLiteral("PrintSetup"); }

int PrintSetupDialog::execModal()
{
    QPrinter printer;
    m_settings.ApplyTo(printer);
    QPageSetupDialog dialog(&printer, m_parent);
    if (platform::ExecActive(dialog) != QDialog::Accepted)
        return platform::kDialogCancel;
    m_settings.KeepSetup(printer);
    return platform::kDialogOk;
}

// An unknown field or value returns false and leaves the copy as it was; the comparison is
// case-sensitive.
bool PrintSetupDialog::setFieldValue(const QString& field, const QVariant& value)
{
    if (field != QLatin1String("Orientation"))
        return false;
    const QString text = value.toString();
    if (text == QLatin1String("Landscape"))
        m_settings.orientation = QPageLayout::Landscape;
    else if (text == QLatin1String("Portrait"))
        m_settings.orientation = QPageLayout::Portrait;
    else
        return false;
    return true;
}

void RunPrintSetup(platform::UiServices& ui, PrinterDefaults& defaults, QWidget* parent)
{
    PrintSetupDialog dialog(defaults, parent);
    if (ui.runModal(dialog) == platform::kDialogOk)
        defaults = dialog.Settings();
}
