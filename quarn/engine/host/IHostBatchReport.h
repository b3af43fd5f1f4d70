#pragma once

#include <QString>

// The host program's macro and its processing of a host project's
// documents, as a laying reports into it.
class IHostBatchReport
{
public:
    virtual ~IHostBatchReport() = default;

    // The program runs as the host's macro; the documents of a host project
    // are being processed one after another.
    virtual bool IsHostMacroMode() const = 0;
    virtual bool IsHostBatchRunning() const = 0;
    // The report of the host-project processing: the current heading (the
    // document's name) and the list the lines are appended to.
    virtual QString ReportHeading() const = 0;
    virtual void AppendReport(const QString& line) = 0;
};
