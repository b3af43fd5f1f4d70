// The document's side of the host link: the connection, the reset after the
// host's project changed, and the wall resize.
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentFrame.h"
#include "doc/IDocumentView.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/IFrameDialogs.h"
#include "doc/IPatternBar.h"

#include "area/CTileArea.h"
#include "environment/CHLine.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "text/PathText.h"
#include "DocumentStringIds.h"
#include "HostLinkStringIds.h"

namespace {

// What a connection that broke off in the middle reports: the reason, then
// what the user can do about it.
QString BrokenConnectionText(const QString& reason)
{
    return platform::LoadStr(kStrError) + QStringLiteral(": ") + reason +
           QStringLiteral("\nKomunikaci s Domalem se nepodařilo zahájit. Restartujte prosím Domal, případně počítač.");
}

} // namespace

void DocumentHost::SetHostLink(IHostLink* link) { m_hostLink = link; }

IHostLink* DocumentHost::HostLink() { return m_hostLink; }
const IHostLink* DocumentHost::HostLink() const { return m_hostLink; }

void DocumentHost::SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>()> link,
                                        HostProjectFactory project)
{
    Doc().SetHostLinkFactories(std::move(link), std::move(project));
}

const QString& DocumentHost::HostLinkErrorText() const { return m_hostLinkErrorText; }

IHostProject* DocumentHost::HostProject() { return m_hostProject.get(); }
const IHostProject* DocumentHost::HostProject() const { return m_hostProject.get(); }

void DocumentHost::SetHostProject(std::unique_ptr<IHostProject> project) { m_hostProject = std::move(project); }

int32_t DocumentHost::ConnectDomal()
{
    m_hostLinkErrorText.clear();
    if (!Doc().HasHostLinkFactory())
        return 0;
    m_hostLink = nullptr;
    m_hostProject.reset();
    m_ownHostLink = Doc().MakeHostLink();
    if (!m_ownHostLink) {
        m_hostLinkErrorText = BrokenConnectionText(platform::LoadStr(kStrUnknownException));
        return kHostLinkException;
    }
    m_hostLink = m_ownHostLink.get();
    if (const int32_t code = m_hostLink->ErrorCode(); code != 0) {
        m_hostLinkErrorText = m_hostLink->ErrorText();
        return code;
    }
    // The host's window owns the program's messages while the host is in
    // front: a host that cannot name it is not usable.
    if (!m_hostLink->HostWindowHandle()) {
        m_hostLinkErrorText = BrokenConnectionText(QStringLiteral("IDomal.DomalWindowHandle"));
        return kHostLinkException;
    }
    if (Doc().HasHostProjectFactory()) {
        m_hostProject = Doc().MakeHostProject();
        if (!m_hostProject) {
            m_hostLinkErrorText = BrokenConnectionText(platform::LoadStr(kStrUnknownException));
            return kHostLinkException;
        }
    }
    return 0;
}

QString DocumentHost::HostEntryName() const
{
    return m_binding.fileName.isEmpty() ? PathGetFileName(Doc().PathName()) : m_binding.fileName;
}

int32_t DocumentHost::RebuildAfterDomalChange()
{
    // The project is about to be replaced: its changes are offered first.
    if (Doc().IsModified() && Doc().Ui().messageBox(kStrSaveQuestion, platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes)
        Doc().Frame().dialogs->RunFileSave();
    if (IDocumentView* view = Doc().View())
        view->ResetWallDrawing();
    Doc().ClearWallOutlines();
    Doc().ClearOpeningOutlines();
    m_binding.fileName.clear();
    m_binding.changeId = 0;
    Project().noFile = true;
    Project().workspaceWidth = ProjectContent::kDefaultWorkspaceWidth;
    Project().workspaceHeight = ProjectContent::kDefaultWorkspaceHeight;
    Doc().ApplyWorkspaceToView();
    Project().selectedOpening = nullptr;
    Project().patterns.Reset();
    Doc().Frame().patternBar->RefreshPatternBar();
    // Walls, areas, environments, the database slots when none is open, the
    // title, the regions and the view as File New leaves them.
    Doc().ResetProject();
    Doc().TileDatabases().RecountDatabaseUse();
    Doc().SetModifiedFlag(false);
    return 0;
}

int32_t DocumentHost::ResizeWall(int32_t dw, int32_t dh)
{
    if (m_binding.linked)
        return -1;
    Project().workspaceWidth += dw;
    Project().workspaceHeight += dh;
    if (!Project().walls.empty())
        Project().walls.front()->StretchBy(dw, dh);
    // View y grows downward: what stands on the floor moves down with it.
    for (auto& opening : Project().openings)
        opening->MoveBy(0, 0, 0, dh);
    Project().paveEnv.raster.refX += dw;
    Project().paveEnv.raster.refY += dh;
    for (auto& line : Project().paveEnv.hlines.Lines()) {
        line->a.ry() += dh;
        line->b.ry() += dh;
    }
    Project().paveEnv.hlines.ExtendHLines(Doc().GetDrawingExtent());
    for (CTileArea* area = Project().tileAreas.firstArea; area; area = area->nextArea)
        area->Move(QPoint(0, 0), QPoint(0, dh));
    Project().undo.RemoveAll();
    if (dw != 0 || dh != 0)
        Doc().SetModifiedFlag();
    for (CTileArea* area = Project().tileAreas.firstArea; area; area = area->nextArea)
        Project().tileAreas.BuildAreaRegion(area);
    Project().paveEnv.RebuildSnapPoints();
    Project().paveEnv.RebuildMidpoints();
    return 0;
}
