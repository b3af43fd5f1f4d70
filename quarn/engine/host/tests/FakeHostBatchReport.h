#pragma once

#include "host/IHostBatchReport.h"

#include <vector>

// Neither the host's macro nor its batch unless a test says so; keeps the
// report's lines.
class FakeHostBatchReport : public IHostBatchReport
{
public:
    bool IsHostMacroMode() const override { return hostMacroMode; }
    bool IsHostBatchRunning() const override { return hostBatchRunning; }
    QString ReportHeading() const override { return reportHeading; }
    void AppendReport(const QString& line) override { reportLines.push_back(line); }

    bool hostMacroMode = false;
    bool hostBatchRunning = false;
    QString reportHeading;
    std::vector<QString> reportLines;
};
