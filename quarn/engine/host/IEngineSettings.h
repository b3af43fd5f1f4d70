#pragma once

#include <QSize>
#include <QString>

// The document's settings and workspaces as the engine reads them.
class IEngineSettings
{
public:
    virtual ~IEngineSettings() = default;

    // A value of the settings object, [section] key, as the ini file holds
    // it; empty when it is not set.
    virtual QString SettingValue(const QString& section, const QString& key) const = 0;
    // Laying workspace (4040 x 2640 in a new document) and pattern-design
    // workspace (3000 x 3000), model units.
    virtual QSize LayingWorkspaceSize() const = 0;
    virtual QSize PatternWorkspaceSize() const = 0;
};
