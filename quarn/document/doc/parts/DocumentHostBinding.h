#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How the document belongs to the host's project in host-macro mode: its
// entry in the host project's list, and the notices of loading collected
// instead of shown.
struct DocumentHostBinding
{
    bool linked = false;
    bool insertedInHost = false;
    // The entry's file name in the host project's folder.
    QString fileName;
    // The host element whose change the document last reopened for (0: none).
    int32_t changeId = 0;
    bool isDomalProject = false;
    // Notices of loading, each "prefix : text".
    QStringList messages;
    QString messagePrefix;
};
