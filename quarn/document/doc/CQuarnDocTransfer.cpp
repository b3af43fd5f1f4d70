// Command 32863: the laid areas of a host project's document into the host.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/IFrameDialogs.h"

#include "area/CTileArea.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"
#include "HostLinkStringIds.h"

#include <cmath>
#include <optional>

namespace {

// How the transfer dialog ends.
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerCancel = 2;
constexpr int32_t kAnswerThird = 7;

// The names of the construction types; types 6 to 11 repeat 0 to 5.
const char* const kConstructionNames[] = {"Podlaha", "Strop", "Stěna", "Průvlak", "Sloup", "Komín"};

QString ConstructionName(int32_t type)
{
    return type >= 0 && type < 12 ? QString::fromUtf8(kConstructionNames[type % 6]) : QString();
}

QRect Normalized(const AreaRect& rect)
{
    return QRect(QPoint(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)),
                 QPoint(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)));
}

// Centres by integer halving (toward zero) of the edges' sums.
QPoint CentreOf(const QRect& rect)
{
    const int64_t right = int64_t(rect.left()) + rect.width();
    const int64_t bottom = int64_t(rect.top()) + rect.height();
    return QPoint(int32_t((rect.left() + right) / 2), int32_t((rect.top() + bottom) / 2));
}

// Window-system rectangles: the right and bottom edges lie outside.
bool Intersect(const QRect& a, const QRect& b)
{
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width() && a.top() < b.top() + b.height() &&
           b.top() < a.top() + a.height();
}

bool Contains(const QRect& rect, QPoint point)
{
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() && point.y() >= rect.top() &&
           point.y() < rect.top() + rect.height();
}

} // namespace

bool CQuarnDoc::CanTransferToDomal() const
{
    const CQuarnSettings::Display& display = m_settings.display;
    return m_host->m_binding.isDomalProject && m_host->m_hostLink && !m_host->m_hostLink->IsHostMessageOwner() && display.color &&
           !display.hidePave && !display.activePaveOnly;
}

void CQuarnDoc::OnTransferToDomal()
{
    m_project.undo.RemoveAll();
    RemoveInvalidObjects(false);
    if (!m_host->m_hostLink)
        return;
    // From the first call into the host to the last: an event handled in
    // between (a change notice, a double click on another side, another
    // host project) would open another document or empty this one while
    // the command asks, saves or transfers it.
    const auto holdEvents = m_host->m_hostLink->HoldHostEvents();
    const QString stored = m_host->m_hostProject ? m_host->m_hostProject->GetDomalProject() : QString();
    if (m_host->m_hostLink->GetCurrentProjectName().compare(stored, Qt::CaseInsensitive) != 0) {
        Ui().messageBox(kStrWrongProject, platform::LoadStr(kStrWrongProject).arg(stored),
                        platform::MessageIcon::Information);
        m_host->m_hostLink->ResetProject();
        return;
    }
    const int32_t answer = m_frame.dialogs->AskTransferToDomal(m_modified);
    if (answer == kAnswerCancel)
        return;
    const bool transfer = m_modified ? answer == kAnswerOk : answer == kAnswerThird;
    m_host->m_binding.changeId = 0;
    if (!transfer) {
        m_host->m_hostLink->MakeHostMessageOwner();
        m_host->m_hostLink->SwitchToDomal();
        return;
    }
    InsertAreasIntoDomal();
}

bool CQuarnDoc::HandOverBeforeNewSide()
{
    if (!m_host->m_binding.isDomalProject || !m_host->m_hostLink)
        return m_frame.dialogs->RunFileSave();
    // The side's save, the list and the objects as one command (see the
    // transfer command).
    const auto holdEvents = m_host->m_hostLink->HoldHostEvents();
    m_project.undo.RemoveAll();
    RemoveInvalidObjects(false);
    m_host->m_binding.changeId = 0;
    return InsertAreasIntoDomal();
}

bool CQuarnDoc::InsertAreasIntoDomal()
{
    AssignAreasToWalls();
    m_host->m_hostLink->StopProgressbar();
    const QString running = platform::LoadStr(kStrLayingInProgress);
    m_host->m_hostLink->SetStatusText(running);
    m_host->m_hostLink->StartProgressbar(running, 0);
    // Nothing is written unless every texture can be made, and no host
    // object without the document that names it (the save showed its
    // reason): the work stays open either way.
    const bool texturesFit = m_host->m_hostLink->CanMakeTextures();
    if (!texturesFit)
        Ui().messageBox(kStrTextureNoMemory, platform::MessageIcon::Stop);
    if (!texturesFit || (m_host->m_hostProject && !m_host->m_hostProject->AddProjectDocument())) {
        m_host->m_hostLink->StopProgressbar();
        m_host->m_hostLink->SetStatusText(QString());
        return false;
    }
    // The host's window owns the messages only once the side is stored: a
    // hand-over that failed leaves the program in charge, and its command
    // ready for the retry.
    m_host->m_hostLink->MakeHostMessageOwner();
    int32_t areaCount = 0;
    for (const CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        ++areaCount;
    m_host->m_hostLink->InsertIntoDomal(m_host->m_binding.insertedInHost, areaCount, 0);
    m_host->m_hostLink->StopProgressbar();
    m_host->m_hostLink->Redraw3DViews();
    return true;
}

void CQuarnDoc::AssignAreasToWalls()
{
    if (m_project.walls.empty())
        return;
    for (auto& wall : m_project.walls) {
        wall->UpdateBounds();
        wall->areas.clear();
    }
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea) {
        area->UpdateBounds();
        const QRect areaRect = Normalized(area->boundRect);
        CAreaContour* chosen = nullptr;
        if (area->isUserWallId) {
            for (auto& wall : m_project.walls)
                if (wall->id == area->userWallId && wall->sideIndex == area->userSideIndex &&
                    wall->constructionType == area->userIcType) {
                    chosen = wall.get();
                    break;
                }
        }
        if (!chosen) {
            // The nearest wall by centres: one the area's centre lies in, else
            // one it overlaps, else any.
            const QPoint centre = CentreOf(areaRect);
            std::array<std::pair<CAreaContour*, double>, 3> best{};
            for (auto& wall : m_project.walls) {
                const QRect wallRect = wall->Bounds().normalized();
                const QPoint wallCentre = CentreOf(wallRect);
                const double distance =
                    std::sqrt(std::pow(double(centre.x()) - wallCentre.x(), 2) +
                              std::pow(double(centre.y()) - wallCentre.y(), 2));
                const size_t kind = Intersect(areaRect, wallRect) ? (Contains(wallRect, centre) ? 0 : 1) : 2;
                if (!best[kind].first || distance < best[kind].second)
                    best[kind] = {wall.get(), distance};
            }
            for (const auto& [wall, distance] : best)
                if (wall) {
                    chosen = wall;
                    break;
                }
        }
        chosen->areas.push_back(area);
        area->constructionName = ConstructionName(chosen->constructionType);
        area->construction = chosen->constructionType;
        area->wallId = chosen->id;
        area->sideIndex = chosen->sideIndex;
    }
}
