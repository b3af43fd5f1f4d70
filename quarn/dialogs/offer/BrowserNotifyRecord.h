#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// What the browser window tells its owner: one record per event, its code
// saying which. The record lives only for the duration of the signal.
struct BrowserNotifyRecord
{
    enum Code {
        kBeforeNavigate = 0,
        kDocumentComplete = 1,
        kDownloadBegin = 2,
        kProgressChange = 3,
        kDownloadComplete = 4,
        kNavigateComplete = 5,
        kStatusTextChange = 6,
        kTitleChange = 7,
        kPrintTemplateInstantiation = 8,
        kPrintTemplateTeardown = 9,
    };

    BrowserNotifyRecord(QWidget* window, int controlId, Code notifyCode)
        : sender(window), id(controlId), code(notifyCode)
    {
    }

    QWidget* sender;
    int id;
    Code code;
    QString url;
    QString targetFrame;
    QByteArray postData;
    QString headers;
    int progress = 0;
    int progressMax = 0;
    // The status text or the title.
    QString text;
    // Set by the owner of a kBeforeNavigate to refuse the navigation.
    bool cancel = false;
};
