/*
 * Runs the host project's budget and the removal of objects, both through the document's UI
 * services; a declined question or an empty path ends the command before anything happens. What
 * counts as an object depends on the view's mode: tiles of the active pattern in pattern design,
 * tile areas otherwise.
 */
#include "ReportCommands.h"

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

bool ReportCommands::HasObjectsToCheck() const
{
    const ProjectContent& project = std::as_const(m_doc).Project();
    if (m_view.IsPatternMode()) {
        // Without an active pattern there is nothing to check.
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
    // Any result but 0 means that the chosen file was not accepted as a host project.
    if (m_dialogs.hostProjectBudget(path) != 0)
        m_doc.Ui().messageBox(kStrNotAHostProject, platform::MessageIcon::Exclamation);
}

void ReportCommands::OnRemoveUnreachable()
{
    // Read once, so that the question asked and the objects removed belong to the same mode.
    const bool patternMode = m_view.IsPatternMode();
    if (!m_doc.Ui().question(patternMode ? kStrRemovePatternTilesQuestion : kStrRemoveAreasQuestion))
        return;
    m_doc.RemoveInvalidObjects(patternMode);
    m_view.Redraw();
}
