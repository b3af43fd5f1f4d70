#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

class COrderInfo;

// One run of the offer dialog: the order it edits, what its header and
// footer print, and what it calls back to rebuild and to log.
struct HtmlCalculationRun
{
    COrderInfo* order = nullptr;
    // The host project's offer: the previews are refreshed before a rebuild.
    bool hostMode = false;
    // Page-setup codes: "&b" separates the parts, "&p" is the page number.
    QString printHeader;
    QString printFooter = QStringLiteral(" ");
    // Builds "calculation.html" again from the order: 0, or -1 after its
    // own message.
    std::function<int32_t()> rebuild;
    // Host mode: the preview pictures made again from the host's views.
    std::function<void()> refreshPreviews;
    // Where the folder choice of the copy starts ([Default paths] ProjectDir).
    QString startFolder;
    // Today's date, for an order without one.
    QDate today;
    std::function<void(const QString&)> log;
};
