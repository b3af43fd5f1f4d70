/*
 * Holds the XML documents of a host project against the building in the running host, which is
 * asked through the project's link. The entries of a document supply the type, id and side for
 * each question. CompareDocWallHeights turns the host's answers into a height difference and a
 * storey. CheckDocsAgainstDomal runs it over the listed documents, passes a difference on to
 * TransformStoreyHeight and uses the storeys to decide whether to offer a reload.
 */
#include "HostProjectChecks.h"

#include "CQuarnDomalProject.h"
#include "HostProjectFiles.h"
#include "IHostProjectLink.h"
#include "StoreyHeightTransform.h"

#include "doc/CQuarnDoc.h"
#include "projectfile/ProjectXmlText.h"

#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "HostProjectStringIds.h"

#include <cmath>

namespace {

using platform::XmlDocument;
using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::IntAttribute;

constexpr int32_t kFloor = 0;
constexpr int32_t kCeiling = 1;
constexpr int32_t kWall = 2;
constexpr int32_t kSupport = 4;
constexpr int32_t kChimney = 5;
// Reported in place of a storey id for a ceiling, because the host never finds ceilings and so has
// no matching storey to give.
constexpr int32_t kCeilingStorey = -2;
constexpr float kHeightTolerance = 0.001f;

QList<XmlElement> WallEntries(const XmlDocument& document)
{
    return FirstListEntries(document.root(), QStringLiteral("WallList"), QStringLiteral("Wall"));
}

// The listed document loaded; false when its name or file is refused.
bool LoadListedDocument(CQuarnDomalProject& project, const QString& fileName, XmlDocument& document)
{
    platform::UiServices& ui = project.Document().Ui();
    const std::optional<QString> path = ListedDocumentPath(ui, project.projectFolder, fileName, project.listPath);
    return path && LoadHostProjectXml(ui, document, *path);
}

} // namespace

bool ReadWallList(CQuarnDomalProject& project, const QString& fileName, bool checkSides)
{
    XmlDocument document;
    if (!LoadListedDocument(project, fileName, document))
        return false;
    IHostProjectLink* link = project.Link();
    for (const XmlElement& wall : WallEntries(document)) {
        const int32_t type = IntAttribute(wall, QStringLiteral("constructionType"));
        const int32_t id = IntAttribute(wall, QStringLiteral("id"));
        // The link is tested for each wall, so a document without walls passes even when there is
        // no link.
        if (!link || !link->ElementExists(type, id))
            return false;
        // Types 0 and 1 are rooms and have no side to look for, so the side test starts at type 2.
        if (checkSides && type > kCeiling && !link->SideExists(id, IntAttribute(wall, QStringLiteral("sideIndex")), type))
            return false;
    }
    return true;
}

bool FindElementInDoc(CQuarnDomalProject& project, const QString& path, int32_t id, int32_t sideIndex,
                      bool isOpening)
{
    XmlDocument document;
    if (!LoadHostProjectXml(project.Document().Ui(), document, path))
        return false;
    const QList<XmlElement> entries = isOpening
                                          ? FirstListEntries(document.root(), QStringLiteral("HoleList"), QStringLiteral("Hole"))
                                          : WallEntries(document);
    for (const XmlElement& entry : entries) {
        if (IntAttribute(entry, QStringLiteral("id")) == id
            && (sideIndex == -1 || IntAttribute(entry, QStringLiteral("sideIndex")) == sideIndex))
            return true;
    }
    return false;
}

QString ReadProjectHoleLists(CQuarnDomalProject& project, int32_t id, int32_t sideIndex, bool isOpening)
{
    // Documents are searched in list order and the first hit wins. One that is refused or does not
    // load shows its message and the search goes on with the next.
    for (const CQuarnDomalProject::Entry& entry : project.Entries()) {
        const std::optional<QString> path =
            ListedDocumentPath(project.Document().Ui(), project.projectFolder, entry.fileName, project.listPath);
        if (path && FindElementInDoc(project, *path, id, sideIndex, isOpening))
            return entry.fileName;
    }
    return {};
}

float HostMillimetres(float metres)
{
    // A float holds 2.7 as slightly more than 2.7, so rounding up directly would give 2701.
    // Rounding to 2700000 micrometres first removes that excess and gives 2700, while a true
    // 2.7004 m still goes up to 2701.
    const double micrometres = std::round(double(metres) * 1.0e6);
    return float(std::ceil(micrometres / 1000.0));
}

float CompareDocWallHeights(CQuarnDomalProject& project, const QString& fileName, std::optional<int32_t>& storey)
{
    XmlDocument document;
    // A document that cannot be read gives 0 with storey unset, which the caller treats as
    // unchanged and leaves out of the storey comparison.
    if (!LoadListedDocument(project, fileName, document) || !project.Link())
        return 0.0f;
    for (const XmlElement& wall : WallEntries(document)) {
        const int32_t type = IntAttribute(wall, QStringLiteral("constructionType"));
        int32_t storeyId = 0;
        const float metres = project.Link()->GetElementInfo(type, IntAttribute(wall, QStringLiteral("id")),
                                                            IntAttribute(wall, QStringLiteral("sideIndex")), storeyId);
        // This must come before the test for -1 below, which every ceiling would meet, leaving the
        // storey unset. A later wall the host finds still replaces the -2.
        if (type == kCeiling) {
            storey = kCeilingStorey;
            continue;
        }
        // A floor is never found by the host, and an element that is gone
        // tells nothing of the document's storey.
        if (type == kFloor || metres == -1.0f)
            continue;
        // Set before the type filter, so a beam (type 3) also tells the storey although its height
        // is not compared.
        storey = storeyId;
        if (type != kWall && type != kSupport && type != kChimney)
            continue;
        // Host 2.75 m against a stored 2700 gives 2750 - 2700 = 50, so a positive result means the
        // host's element is now higher. Both sides are whole numbers, so a real change is at least
        // 1 and far above the tolerance. Returning here leaves storey at this element's.
        const float difference = HostMillimetres(metres) - float(IntAttribute(wall, QStringLiteral("height")));
        if (std::fabs(difference) > kHeightTolerance)
            return difference;
    }
    return 0.0f;
}

bool CheckDocsAgainstDomal(CQuarnDomalProject& project)
{
    platform::UiServices& ui = project.Document().Ui();
    bool transformed = false;
    bool warned = false;
    bool storeysDiffer = false;
    std::optional<int32_t> firstStorey;
    for (const CQuarnDomalProject::Entry& entry : project.Entries()) {
        std::optional<int32_t> storey;
        const float difference = CompareDocWallHeights(project, entry.fileName, storey);
        // Each storey is compared with the first one found, which is enough to notice any
        // difference. A document reporting -2 beside one on storey 1 counts as different.
        if (storey) {
            if (!firstStorey)
                firstStorey = storey;
            else if (*storey != *firstStorey)
                storeysDiffer = true;
        }
        if (std::fabs(difference) <= kHeightTolerance)
            continue;
        if (!warned) {
            ui.messageBox(kStrStoreyHeightChanged, platform::MessageIcon::Exclamation);
            warned = true;
        }
        // The plain join is enough here: a difference other than 0 means that
        // CompareDocWallHeights has already accepted this name and loaded the file.
        TransformStoreyHeight(ui, project.projectFolder + entry.fileName, difference);
        transformed = true;
    }
    // Asked only after the loop, so that a reload comes after all height shifts and does not
    // disturb the entries being walked.
    if (storeysDiffer && ui.question(kStrReloadProject)) {
        project.DeleteProjectObjects();
        project.OpenProjectList(project.listPath, project.hostProjectName, false);
    }
    return transformed;
}
