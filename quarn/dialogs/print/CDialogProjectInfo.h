#pragma once

#include "dialogs/FieldExchange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class HostObject;
class QTableWidget;

// One tiling document of a host project as its summary lists it: the full
// path, the root's width and height and its counts of areas and walls.
struct ProjectDocumentSummary
{
    QString path;
    int32_t width = 0;
    int32_t height = 0;
    int32_t areas = 0;
    int32_t walls = 0;
};

// "Informace o projektu": the tiling documents of a host project and the tile
// databases they use; "Vypsat ID..." writes the ids and side sizes of the
// host's building elements of the current storey as an XML file.
class CDialogProjectInfo : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kProject = 1292, kHostProject = 1224, kFiles = 1020, kDatabases = 1225, kWriteIds = 1226 };

    explicit CDialogProjectInfo(platform::UiServices& ui, QWidget* parent = nullptr);

    // host: the host's application object (borrowed; null: no host, the
    // button does nothing). The lists are the caller's and must outlive the
    // dialog. project: the list file's path; hostProject: the host project's
    // name + ".dmq", empty when it has none.
    void SetProject(const HostObject* host, const QString& project, const QString& hostProject,
                    const QList<ProjectDocumentSummary>* files, const QStringList* databases);
    int DoModal();

    // The host element ID list: the save dialog offers the host project's
    // short name + "_IDlist"; a failed read of the host or a failed save
    // shows string 25 and leaves no file.
    void OnWriteIdList();

private:
    void FillLists();

    const HostObject* m_pHost = nullptr;
    QString m_strProject;
    QString m_strHostProject;
    const QList<ProjectDocumentSummary>* m_pFiles = nullptr;
    const QStringList* m_pDatabases = nullptr;
    QTableWidget* m_files;
    QTableWidget* m_databases;
};
