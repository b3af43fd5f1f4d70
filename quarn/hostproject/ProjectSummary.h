#pragma once

#include "print/CDialogProjectInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class CQuarnDomalProject;

// What a host project consists of, read from its stored files: each listed
// document that loads with its size and counts of areas and walls, and the
// tile databases they use, each once in the order first met.
struct HostProjectSummary
{
    QString listPath;
    // The host project's file name ("<name>.dmq"); empty without a name.
    QString hostProjectFile;
    QList<ProjectDocumentSummary> documents;
    QStringList databases;
};

// listPath empty: the project's own list as held in memory (documents added
// since the last save included); else that list file, loaded (its reason
// shown when it does not load: an empty summary).
HostProjectSummary ReadProjectSummary(CQuarnDomalProject& project, const QString& listPath = {});
