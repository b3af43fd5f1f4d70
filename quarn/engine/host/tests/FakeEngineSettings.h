/*
 * Serves settings from a map and workspace sizes from two members, both of which a test may change
 * at any time because nothing is cached.
 */
#pragma once

#include "host/IEngineSettings.h"

#include <map>
#include <utility>

// Settings a test sets by [section] key, and a new document's workspaces.
class FakeEngineSettings : public IEngineSettings
{
public:
    QString SettingValue(const QString& section, const QString& key) const override
    {
        // A pair that was never set gives a null QString instead of a failure.
        const auto found = settings.find({section, key});
        return found == settings.end() ? QString() : found->second;
    }
    QSize LayingWorkspaceSize() const override { return layingWorkspace; }
    QSize PatternWorkspaceSize() const override { return patternWorkspace; }

    std::map<std::pair<QString, QString>, QString> settings;
    QSize layingWorkspace{4040, 2640};
    QSize patternWorkspace{3000, 3000};
};
