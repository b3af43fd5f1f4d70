#pragma once

#include "HtmlPageLayout.h"

#include "ui/ModalDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

// The print preview of the browser's page: the pages the print would give,
// shown in Qt's preview window. Run through UiServices::runModal.
class HtmlPrintPreview : public QPrintPreviewDialog, public platform::ModalDialog
{
    Q_OBJECT
public:
    HtmlPrintPreview(const QTextDocument& document, const QString& header, const QString& footer,
                     QWidget* parent = nullptr);

    QString dialogName() const override { return QStringLiteral("HtmlPrintPreview"); }
    int execModal() override;
    bool setFieldValue(const QString&, const QVariant&) override { return false; }

    // Draws every page on the printer; the number of pages.
    int PaintPages(QPrinter& printer);

private:
    HtmlPageLayout m_layout;
};
