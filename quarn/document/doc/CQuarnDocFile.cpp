// The project file as a whole: saving, loading and the order of its
// sections. The sections themselves are in projectfile/.
#include "doc/CQuarnDoc.h"

#include "projectfile/EnvironmentXml.h"
#include "projectfile/OutlineListXml.h"
#include "projectfile/ProjectHeaderXml.h"
#include "projectfile/ProjectXmlText.h"

#include "files/AtomicWrite.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>

namespace {

constexpr uint32_t kStrPatternFilesFailed = 62;
constexpr uint32_t kStrTilesMissing = 33;
constexpr uint32_t kStrEditingHostProject = 63;
constexpr uint32_t kStrInvalidObjectsRemoved = 64;
constexpr uint32_t kStrProduct = 1502;
constexpr uint32_t kStrHostProduct = 1503;

const QString kRootName = QStringLiteral("QuarnDoc");

// The sections that later parts of the program read and write; until then
// they go back into the file as they were read.
const QString kDatabases = QStringLiteral("Databases");
const QString kTileList = QStringLiteral("TileList");
const QString kTileAreaList = QStringLiteral("TileAreaList");
const QString kPatternList = QStringLiteral("PatternList");

bool EndsWithXml(const QString& path) { return path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive); }

// The first QuarnDoc element of the document, the root itself included.
platform::XmlElement ProjectRoot(const platform::XmlDocument& document)
{
    const platform::XmlElement root = document.root();
    return root.name() == kRootName ? root : projectfile::FirstDescendant(root, kRootName);
}

} // namespace

QString CQuarnDoc::PatternFilePrefix(const QString& projectPath)
{
    QString prefix = projectPath;
    if (EndsWithXml(prefix))
        prefix.chop(4);
    return prefix + QLatin1Char('_');
}

bool CQuarnDoc::IsProjectFile(const QString& path)
{
    platform::XmlDocument document;
    return document.load(path) && !ProjectRoot(document).isNull();
}

// ---- Saving ----

bool CQuarnDoc::OnSaveDocument(const QString& requestedPath)
{
    m_undo.RemoveAll();
    const QString path = EndsWithXml(requestedPath) ? requestedPath : requestedPath + QStringLiteral(".xml");

    // The stored counts must be current. Areas off every wall stay: only the
    // explicit command and the load remove invalid objects.
    m_patterns.RecountUsage();
    m_tileAreas.CountAll();

    platform::XmlDocument document = platform::XmlDocument::create(kRootName);
    platform::XmlElement root = document.root();
    if (m_pView)
        m_pView->SetBusy(true);
    WriteXml(root);
    if (m_pView)
        m_pView->SetBusy(false);

    QString error;
    if (!platform::WriteFileAtomically(path, document.toBytes(), &error)) {
        ReportFileError(error, false);
        return false;
    }
    m_noFile = false;
    m_pathName = path;
    SetTitle(PathGetTitle(path));
    return true;
}

void CQuarnDoc::WriteXml(platform::XmlElement& root)
{
    WriteRootAttributes(root, platform::LoadStr(m_context.hostMacroMode ? kStrHostProduct : kStrProduct),
                        m_workspaceWidth, m_workspaceHeight);
    WriteOrderXml(root, m_order);
    WritePropertiesXml(root, CurrentProperties());
    WritePaveEnvironmentXml(root, m_paveEnv, m_paveCoords);
    WritePatternEnvironmentXml(root, m_patternEnv, m_patternCoords);
    WriteKeptSection(root, kDatabases);
    WriteKeptSection(root, kTileList);
    WriteWallListXml(root, m_walls, QSize(m_workspaceWidth, m_workspaceHeight));
    WriteHoleListXml(root, m_openings);
    WriteKeptSection(root, kTileAreaList);
    WriteKeptSection(root, kPatternList);
}

// ---- Loading ----

bool CQuarnDoc::LoadDocument(const QString& path, bool wallsFromFile, bool* wallsChanged)
{
    const int32_t colon = path.indexOf(QLatin1Char(':'), 1);
    m_hostFileName = colon > 0 ? PathGetFileName(path) : QString();
    m_hostChangeId = 0;

    platform::XmlDocument document;
    if (!document.load(path)) {
        ShowXmlParseError(document.error());
        return false;
    }
    platform::XmlElement root = ProjectRoot(document);
    if (root.isNull())
        return false;

    m_modified = false;
    m_tileAreas.RemoveAll();
    m_pPickedWall = nullptr;
    m_pSelectedOpening = nullptr;
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_paveEnv.hlines.DeleteHLines();
    m_patterns.Reset();
    m_workspaceWidth = kDefaultWorkspaceWidth;
    m_workspaceHeight = kDefaultWorkspaceHeight;
    ApplyWorkspaceToView();

    if (m_pView)
        m_pView->SetBusy(true);
    QString failure;
    const bool read = ReadXml(root, wallsFromFile, wallsChanged, failure);
    if (m_pView)
        m_pView->SetBusy(false);
    if (!read)
        ReportFileError(failure, true);

    RebuildAfterLoad();
    if (read) {
        m_modified = false;
        m_noFile = false;
    }
    m_tileAreas.RelayAll();
    if (m_pView) {
        m_pView->ZoomAll();
        m_pView->OnSelectArea();
    }
    ShowLoadNotices();
    return read;
}

bool CQuarnDoc::ReadXml(const platform::XmlElement& root, bool wallsFromFile, bool* wallsChanged, QString& failure)
{
    m_tilesMissing = false;

    const ProjectRootAttributes attributes = ReadRootAttributes(root);
    m_isDomalProject = attributes.isDomalProject;
    m_workspaceWidth = attributes.workspaceWidth;
    m_workspaceHeight = attributes.workspaceHeight;
    ProjectProperties properties = CurrentProperties();
    if (ReadPropertiesXml(root, properties))
        ApplyProperties(properties);
    ReadOrderXml(root, m_order);
    ReadPaveEnvironmentXml(root, m_paveEnv, m_paveCoords, wallsFromFile);
    ReadPatternEnvironmentXml(root, m_patternEnv, m_patternCoords);
    KeepSections(root);

    // Without the host link the stored outlines are the walls, as when no
    // host element of the file is found.
    const OutlineReadResult outlines = ReadOutlineListsXml(root, m_walls, m_openings);
    if (wallsChanged)
        *wallsChanged = false;
    if (!outlines.ok) {
        failure = outlines.reason;
        return false;
    }
    m_patternFileFailures = 0;
    m_patterns.RecountUsage();
    return true;
}

void CQuarnDoc::RebuildAfterLoad()
{
    m_tileAreas.ClearSelection();
    m_paveEnv.hlines.DeselectHLines();
    m_patternEnv.hlines.DeselectHLines();
    m_pSelectedOpening = nullptr;
    m_pPickedWall = m_walls.empty() ? nullptr : m_walls.front().get();
    ApplyWorkspaceToView();
    UpdateSnapThreshold();
    m_paveEnv.UpdateIntersections();
    m_paveEnv.RebuildSnapPoints();
    m_paveEnv.RebuildMidpoints();
    m_patternEnv.UpdateIntersections();
    m_frame->FillCoordStack(CoordsStack(m_pView && m_pView->IsPatternMode()));
    m_patternBarShown = m_patterns.GetCount() > 0;
    m_frame->ShowPatternBar(m_patternBarShown);
}

void CQuarnDoc::ShowLoadNotices()
{
    const bool collect = m_context.hostMacroMode;
    const bool quiet = m_context.isQuiet && m_context.isQuiet();
    const auto notice = [&](uint32_t id, platform::MessageIcon icon) {
        if (collect)
            CollectMessage(platform::LoadStr(id));
        if (!collect || !quiet)
            Ui().messageBox(id, collect ? platform::MessageIcon::Information : icon);
    };
    if (m_patternFileFailures > 0)
        notice(kStrPatternFilesFailed, platform::MessageIcon::Exclamation);
    if (m_tilesMissing)
        notice(kStrTilesMissing, platform::MessageIcon::Information);
    if (!m_context.hostMacroMode && m_isDomalProject)
        Ui().messageBox(kStrEditingHostProject, platform::MessageIcon::Information);
    if (RemoveInvalidObjects(false) > 0)
        notice(kStrInvalidObjectsRemoved, platform::MessageIcon::Information);
}

// ---- Helpers ----

void CQuarnDoc::ShowXmlParseError(const platform::XmlError& error)
{
    Ui().messageText(error.reason, platform::MessageIcon::Stop);
}

void CQuarnDoc::ReportFileError(const QString& text, bool reading)
{
    if (reading && m_context.hostMacroMode)
        CollectMessage(text);
    Ui().messageText(text, platform::MessageIcon::Stop);
}

ProjectProperties CQuarnDoc::CurrentProperties() const
{
    ProjectProperties properties;
    properties.snapThreshold = m_settings.snap.value;
    properties.snapType = m_settings.snap.type;
    properties.snapTarget = m_settings.snap.target;
    properties.coordsStackSize = m_settings.coordsStack.size;
    properties.paveThickness = m_settings.paveSettings.thickness;
    properties.gap = m_settings.paveSettings.gap;
    properties.gapColor = m_settings.paveSettings.gapColor;
    properties.marginX = m_pView ? m_pView->MarginX() : kWorkspaceMargin;
    properties.marginY = m_pView ? m_pView->MarginY() : kWorkspaceMargin;
    return properties;
}

void CQuarnDoc::ApplyProperties(const ProjectProperties& properties)
{
    m_settings.snap.value = properties.snapThreshold;
    m_settings.snap.type = properties.snapType;
    m_settings.snap.target = properties.snapTarget;
    m_settings.coordsStack.size = properties.coordsStackSize;
    m_settings.paveSettings.thickness = properties.paveThickness;
    m_settings.paveSettings.gap = properties.gap;
    m_settings.paveSettings.gapColor = properties.gapColor;
    if (m_pView)
        m_pView->SetMargins(properties.marginX, properties.marginY);
    m_frame->ShowMargins(properties.marginX, properties.marginY);
}

void CQuarnDoc::KeepSections(const platform::XmlElement& root)
{
    m_keptSections = std::make_unique<platform::XmlDocument>(platform::XmlDocument::create(kRootName));
    platform::XmlElement kept = m_keptSections->root();
    for (const QString& name : {kDatabases, kTileList, kTileAreaList, kPatternList}) {
        const platform::XmlElement section = projectfile::FirstDescendant(root, name);
        if (!section.isNull())
            kept.appendCopyOf(section);
    }
}

void CQuarnDoc::WriteKeptSection(platform::XmlElement& root, const QString& name) const
{
    const platform::XmlElement section =
        m_keptSections ? m_keptSections->root().firstChild(name) : platform::XmlElement();
    if (section.isNull())
        root.appendChild(name);
    else
        root.appendCopyOf(section);
}
