/*
 * Wraps the system's print dialog in a named modal dialog and runs it through UiServices. The
 * caller's printer and page numbers travel as references through PrintDialog into QtPrinterChoice,
 * so the choices land directly in the caller's variables and only OK or cancel comes back as a
 * result.
 */
#include "UiPrinterChoice.h"

#include "QtPrinterChoice.h"

#include "ui/ModalDialog.h"
#include "ui/UiServices.h"

#include <QPrinter>
#include <QVariant>

namespace {

// Holds references to the caller's printer and page numbers, so it may live no longer than the
// ChoosePrinter call that creates it on its stack.
class PrintDialog : public platform::ModalDialog
{
public:
    PrintDialog(QPrinter& printer, QWidget* parent, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                int32_t maxPage)
        : m_printer(printer), m_parent(parent), m_fromPage(fromPage), m_toPage(toPage), m_minPage(minPage),
          m_maxPage(maxPage)
    {
    }
    QString dialogName() const override { return QStringLiteral("Print"); }
    int execModal() override
    {
        QtPrinterChoice choice(m_parent);
        return choice.ChoosePrinter(m_printer, m_fromPage, m_toPage, m_minPage, m_maxPage) ? platform::kDialogOk
                                                                                          : platform::kDialogCancel;
    }
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        if (field != QStringLiteral("OutputFile"))
            return false;
        // The PDF format is set explicitly, so it does not depend on the file name's ending.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(value.toString());
        return true;
    }

private:
    QPrinter& m_printer;
    QWidget* m_parent;
    int32_t& m_fromPage;
    int32_t& m_toPage;
    int32_t m_minPage;
    int32_t m_maxPage;
};

} // namespace

bool UiPrinterChoice::ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                                    int32_t maxPage)
{
    PrintDialog dialog(printer, m_parent, fromPage, toPage, minPage, maxPage);
    return m_ui.runModal(dialog) == platform::kDialogOk;
}
