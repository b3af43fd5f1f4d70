/*
 * Shows a project's name, its host project, its pattern files and the databases used, and can
 * write a list of element ids to an XML file. SetProject hands over the data and must come before
 * DoModal, which fills the fields and both tables and then runs the dialog. The id list does not
 * come from the tables: its button asks the host for the current project at that moment and builds
 * the document from the host.
 */
#include "CDialogProjectInfo.h"

#include "DialogLayout.h"
#include "DomalDispids.h"
#include "HostElementIdList.h"
#include "HostObject.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace dispid = dmconn::dispid;

namespace {

enum : uint32_t {
    kStrCannotCreateFile = 25,
    kStrIdListTitle = 266,
    kStrXmlFilter = 358,
    kStrHeightColumn = 1065,
    kStrWidthColumn = 1064,
    kStrFileColumn = 1066,
    kStrAreasColumn = 1067,
    kStrWallsColumn = 1068,
    kStrNameColumn = 1092,
};

QTableWidget* ReportList(QWidget* parent, int controlId)
{
    auto* list = new QTableWidget(parent);
    list->setObjectName(platform::ControlName(controlId));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->verticalHeader()->hide();
    // Starts without columns or grid, so a list that SetColumns has not touched stays a blank box.
    list->setColumnCount(0);
    list->setShowGrid(false);
    return list;
}

// Grid lines and one column per heading, each of its width.
void SetColumns(QTableWidget& list, const QList<std::pair<uint32_t, int>>& columns)
{
    list.setShowGrid(true);
    list.setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        // The table takes ownership of the heading items, as it does of the cells in AddRow.
        list.setHorizontalHeaderItem(c, new QTableWidgetItem(platform::LoadStr(columns[c].first)));
        list.setColumnWidth(c, columns[c].second);
    }
}

void AddRow(QTableWidget& list, const QStringList& cells)
{
    // The row count before the insertion is the index of the new last row. The columns must be set
    // up beforehand, since cells are placed by column number.
    const int row = list.rowCount();
    list.insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        list.setItem(row, c, new QTableWidgetItem(cells[c]));
}

// The offered file name is one name in the chosen folder, whatever the
// host project is called.
QString OfferedIdListName(QString shortName)
{
    // Both kinds of slash are replaced, so "A/B\C" is offered as "A_B_C_IDlist" and not as a path
    // through folders.
    shortName.replace(QLatin1Char('/'), QLatin1Char('_'));
    shortName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return shortName + QStringLiteral("_IDlist");
}

} // namespace

CDialogProjectInfo::CDialogProjectInfo(platform::UiServices& ui, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogProjectInfo"), QStringLiteral("Informace o projektu"), parent),
      m_files(ReportList(this, kFiles)), m_databases(ReportList(this, kDatabases))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Projekt:"), this), 0, 0);
    layout->addWidget(MakeReadOnlyField(this, kProject), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Projekt Domalu:"), this), 1, 0);
    layout->addWidget(MakeReadOnlyField(this, kHostProject), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Seznam souborů s pokládkou:"), this), 2, 0, 1, 2);
    layout->addWidget(m_files, 3, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Seznam použitých databází:"), this), 4, 0, 1, 2);
    layout->addWidget(m_databases, 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(platform::ControlName(1));
    QPushButton* ids = buttons->addButton(QStringLiteral("Vypsat ID..."), QDialogButtonBox::ActionRole);
    ids->setObjectName(platform::ControlName(kWriteIds));
    connect(ids, &QPushButton::clicked, this, &CDialogProjectInfo::OnWriteIdList);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 6, 0, 1, 2);
}

void CDialogProjectInfo::SetProject(const HostObject* host, const QString& project, const QString& hostProject,
                                    const QList<ProjectDocumentSummary>* files, const QStringList* databases)
{
    // The host, the files and the databases are kept as pointers, so they have to outlive the run
    // of the dialog; the two names are copied.
    m_pHost = host;
    m_strProject = project;
    m_strHostProject = hostProject;
    m_pFiles = files;
    m_pDatabases = databases;
}

int CDialogProjectInfo::DoModal()
{
    platform::PutText(*this, kProject, m_strProject);
    platform::PutText(*this, kHostProject, m_strHostProject);
    // The lists are filled before Run, as the dialog shows what they hold at that time.
    FillLists();
    return Run();
}

void CDialogProjectInfo::FillLists()
{
    SetColumns(*m_files, {{kStrFileColumn, 350},
                          {kStrWidthColumn, 70},
                          {kStrHeightColumn, 70},
                          {kStrAreasColumn, 70},
                          {kStrWallsColumn, 70}});
    // With neither files nor databases the file list keeps its headings and the database list
    // stays blank. If one of them has entries, both get headings.
    const bool noFiles = !m_pFiles || m_pFiles->isEmpty();
    const bool noDatabases = !m_pDatabases || m_pDatabases->isEmpty();
    if (noFiles && noDatabases)
        return;
    // The pointer is tested again because the return above is taken just when both are missing;
    // one may still be null here.
    if (m_pFiles) {
        for (const ProjectDocumentSummary& file : *m_pFiles) {
            AddRow(*m_files, {file.path, QString::number(file.width), QString::number(file.height),
                              QString::number(file.areas), QString::number(file.walls)});
        }
    }
    SetColumns(*m_databases, {{kStrNameColumn, 350}});
    if (m_pDatabases) {
        for (const QString& name : *m_pDatabases)
            AddRow(*m_databases, {name});
    }
}

void CDialogProjectInfo::OnWriteIdList()
{
    // Without a host, or without an open project in it, the button ends quietly before a file name
    // is asked for.
    if (!m_pHost)
        return;
    const std::optional<HostObject> project = m_pHost->Object(dispid::IDomal::CurrentProject);
    if (!project || project->IsNull())
        return;
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrIdListTitle);
    options.filter = platform::LoadStr(kStrXmlFilter);
    // A project without a readable short name is offered as "_IDlist".
    options.fileName = OfferedIdListName(project->String(dispid::IProject::ShortName).value_or(QString()));
    options.defaultSuffix = QStringLiteral("xml");
    const QString path = Ui().saveFileName(options);
    if (path.isEmpty())
        return;
    // Built after the path is chosen, so cancelling the file dialog spares the walk through the
    // host's elements.
    platform::XmlDocument document;
    // Starts as false and is tested before the save, so an incomplete list creates no file and
    // gives the same message as a failed save. If the build itself returns false, the method ends
    // without a message.
    bool complete = false;
    if (!BuildHostElementIdList(*m_pHost, document, &complete))
        return;
    // A list that stops short would look whole to whoever reads it.
    if (!complete || !document.save(path))
        Ui().messageBox(kStrCannotCreateFile, platform::MessageIcon::Exclamation);
}
