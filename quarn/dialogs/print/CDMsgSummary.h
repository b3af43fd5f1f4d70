#pragma once

#include "TablePrinting.h"

#include "dialogs/FieldExchange.h"

#include <QString>
#include <QStringList>

class CQuarnSettings;
class QListWidget;

namespace platform {
class Clock;
}

// A list of messages under a caption and a one-line text, which the user may
// print or save as a CSV file: the messages gathered while a host project's
// list was read.
class CDMsgSummary : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kText = 1497, kList = 1499, kPrint = 1500, kSaveCsv = 1501 };

    CDMsgSummary(platform::UiServices& ui, const CQuarnSettings& settings, const platform::Clock& clock,
                 TablePrinting printing, QWidget* parent = nullptr);

    // Keeps the caller's list (not copied; it must outlive the dialog) with
    // the caption and text, when the list holds a message; otherwise nothing
    // changes.
    void SetData(const QString& caption, const QString& text, const QStringList* messages);
    int DoModal();

    // The printout through the table printout, with page numbers and without
    // grid, margins and fonts from the settings.
    void OnPrint();
    // The CSV file: caption;text;date, "-", the messages cut to 255
    // characters. String 25 when it cannot be written.
    void OnSaveCsv();

private:
    QString HeaderLine() const;
    QString Today() const;

    const CQuarnSettings& m_settings;
    const platform::Clock& m_clock;
    TablePrinting m_printing;
    const QStringList* m_messages = nullptr;
    QString m_text;
    QString m_caption;
    QListWidget* m_list;
};
