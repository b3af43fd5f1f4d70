#include "ReportCommands.h"

#include "CommandIds.h"
#include "IDesignView.h"
#include "IOutputView.h"
#include "OutputDialogs.h"
#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <utility>

namespace {

enum : uint32_t {
    kStrRemoveAreasQuestion = 89,
    kStrRemovePatternTilesQuestion = 90,
    kStrNotAHostProject = 91,
    kStrChooseHostProject = 264,
    kStrHostProjectFilter = 350,
};

} // namespace

ReportCommands::ReportCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs)
    : m_doc(document), m_view(view), m_dialogs(dialogs)
{
}

bool ReportCommands::OnCommand(int commandId)
{
    switch (commandId) {
    case cmd::kProjectBudget:
        if (m_dialogs.projectBudget)
            m_dialogs.projectBudget();
        return true;
    case cmd::kAreaBudget:
        if (m_dialogs.areaBudget)
            m_dialogs.areaBudget();
        return true;
    case cmd::kHostProjectBudget:
        OnHostProjectBudget();
        return true;
    case cmd::kTilesNotLoaded:
        m_doc.ShowTilesNotLoaded(QString());
        return true;
    case cmd::kRemoveUnreachable:
        OnRemoveUnreachable();
        return true;
    default:
        return false;
    }
}

bool ReportCommands::OnUpdateCommand(int commandId, CommandState& state) const
{
    switch (commandId) {
    case cmd::kTilesNotLoaded:
        state.enabled = true;
        return true;
    // What the program has not given stays disabled.
    case cmd::kProjectBudget:
        state.enabled = bool(m_dialogs.projectBudget);
        return true;
    case cmd::kAreaBudget:
        state.enabled = bool(m_dialogs.areaBudget);
        return true;
    case cmd::kHostProjectBudget:
        state.enabled = bool(m_dialogs.hostProjectBudget);
        return true;
    case cmd::kRemoveUnreachable:
        state.enabled = HasObjectsToCheck();
        return true;
    default:
        return false;
    }
}

bool ReportCommands::HasObjectsToCheck() const
{
    const ProjectContent& project = std::as_const(m_doc).Project();
    if (m_view.IsPatternMode()) {
        const CPattern* pattern = project.patterns.Active();
        return pattern && !pattern->areas.IsEmpty();
    }
    return project.tileAreas.firstArea != nullptr;
}

void ReportCommands::OnHostProjectBudget()
{
    if (!m_dialogs.hostProjectBudget)
        return;
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseHostProject);
    options.filter = platform::LoadStr(kStrHostProjectFilter);
    options.folder = std::as_const(m_doc).Settings().defaultPaths.domalProjectDir;
    options.defaultSuffix = QStringLiteral("xml");
    const QString path = m_doc.Ui().openFileName(options);
    if (path.isEmpty())
        return;
    if (m_dialogs.hostProjectBudget(path) != 0)
        m_doc.Ui().messageBox(kStrNotAHostProject, platform::MessageIcon::Exclamation);
}

void ReportCommands::OnRemoveUnreachable()
{
    const bool patternMode = m_view.IsPatternMode();
    if (!m_doc.Ui().question(patternMode ? kStrRemovePatternTilesQuestion : kStrRemoveAreasQuestion))
        return;
    m_doc.RemoveInvalidObjects(patternMode);
    m_view.Redraw();
}
