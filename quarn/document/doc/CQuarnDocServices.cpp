#include "doc/CQuarnDocServices.h"
#include "doc/CQuarnDoc.h"
#include "doc/KnownDatabases.h"
#include "doc/parts/DocumentServices.h"

#include "projectfile/LoadRefusal.h"
#include "undo/CUndoRecord.h"

#include "ui/Clock.h"
#include "ui/RandomGenerator.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QDateTime>
#include <QImage>

#include <utility>

// Each service is the document's operation of the same name, or its own
// members where no operation of the document gives them.
class CQuarnDocServices final : public DocumentServices
{
public:
    explicit CQuarnDocServices(CQuarnDoc& doc) : m_doc(doc) {}

    platform::UiServices& Ui() override { return m_doc.Ui(); }
    const DocumentFrame& Frame() override { return m_doc.Frame(); }
    const CQuarnSettings& Settings() const override { return m_doc.Settings(); }
    IDocumentView* View() override { return m_doc.View(); }
    bool IsHostMacroMode() const override { return m_doc.IsHostMacroMode(); }
    bool IsQuiet() const override { return m_doc.m_context.isQuiet && m_doc.m_context.isQuiet(); }
    bool IsFirstInstance() const override { return m_doc.m_context.instanceIndex == 0; }
    void SeedRandomFromClock() override
    {
        if (m_doc.m_context.random && m_doc.m_context.clock)
            m_doc.m_context.random->seed(uint32_t(m_doc.m_context.clock->now().toSecsSinceEpoch()));
    }
    bool IsLayingRunning() const override { return m_doc.IsLayingRunning(); }
    EngineRoles Roles() override { return m_doc; }
    IProjectTileLookup& TileLookup() override { return m_doc; }

    void SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>(CQuarnDoc&)> link,
                              HostProjectFactory project) override
    {
        m_doc.m_context.hostLinkFactory = std::move(link);
        m_doc.m_context.hostProjectFactory = std::move(project);
    }
    bool HasHostLinkFactory() const override { return bool(m_doc.m_context.hostLinkFactory); }
    bool HasHostProjectFactory() const override { return bool(m_doc.m_context.hostProjectFactory); }
    std::unique_ptr<IHostLink> MakeHostLink() override { return m_doc.m_context.hostLinkFactory(m_doc); }
    std::unique_ptr<IHostProject> MakeHostProject() override { return m_doc.m_context.hostProjectFactory(m_doc); }

    bool IsModified() const override { return m_doc.IsModified(); }
    void SetModifiedFlag(bool modified) override { m_doc.SetModifiedFlag(modified); }
    void RestoreModifiedFlag(bool modified) override { m_doc.m_modified = modified; }
    const QString& PathName() const override { return m_doc.PathName(); }
    void SetPathName(const QString& path) override { m_doc.SetPathName(path); }
    void SetTitle(const QString& title) override { m_doc.SetTitle(title); }
    bool TakeFirstNewProject() override { return !std::exchange(m_doc.m_newDone, true); }
    bool OnOpenDocument(const QString& path) override { return m_doc.OnOpenDocument(path); }
    bool LoadDocument(const QString& path, bool wallsFromFile, bool* wallsChanged) override
    {
        return m_doc.LoadDocument(path, wallsFromFile, wallsChanged);
    }
    std::optional<platform::XmlDocument> BuildProjectXml(QString& cancelledArea) override
    {
        return m_doc.BuildProjectXml(cancelledArea);
    }
    std::optional<SaveRefusal> WriteProjectFiles(const QString& path, const platform::XmlDocument& document,
                                                 PatternFileWrite mode) override
    {
        return m_doc.WriteProjectFiles(path, document, mode);
    }
    QString PatternFilePrefix(const QString& projectPath) const override
    {
        return CQuarnDoc::PatternFilePrefix(projectPath);
    }
    platform::XmlElement ProjectRoot(const platform::XmlDocument& document) const override
    {
        return CQuarnDoc::ProjectRoot(document);
    }
    LoadRefusal CheckTilesAndAreas(const platform::XmlElement& root) override { return m_doc.CheckTilesAndAreas(root); }
    void ShowXmlParseError(const platform::XmlError& error, const QString& path) override
    {
        m_doc.ShowXmlParseError(error, path);
    }
    void ReportRefusal(LoadRefusal& refusal, const QString& path) override { m_doc.ReportRefusal(refusal, path); }
    void CollectMessage(const QString& text) override { m_doc.CollectMessage(text); }
    QString ProductText() const override { return m_doc.ProductText(); }
    bool ReadPatternXml(const QString& path, CPattern& pattern) override { return m_doc.ReadPatternXml(path, pattern); }
    bool WritePatternXml(const QString& path, CPattern* pattern) override
    {
        return m_doc.WritePatternXml(path, pattern);
    }
    QImage PatternPreview(const CPattern& pattern) const override { return m_doc.PatternPreview(pattern); }

    void ClearUndoBuffer() override { m_doc.ClearUndoBuffer(); }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override { m_doc.AddUndoRecord(std::move(record)); }
    void ResetProject() override { m_doc.ResetProject(); }
    void ResetCatalogueAreasAndPatterns() override { m_doc.ResetCatalogueAreasAndPatterns(); }
    void OpenKnownDatabases() override { ::OpenKnownDatabases(m_doc); }
    void ApplyWorkspaceToView() override { m_doc.ApplyWorkspaceToView(); }
    QRect GetDrawingExtent() const override { return m_doc.GetDrawingExtent(); }
    int32_t ClearWallOutlines() override { return m_doc.ClearWallOutlines(); }
    int32_t ClearOpeningOutlines() override { return m_doc.ClearOpeningOutlines(); }
    void BuildWallRegion() override { m_doc.BuildWallRegion(); }
    void BuildWallSurfaceRegion() override { m_doc.BuildWallSurfaceRegion(); }
    void BuildOutlineRegions() override { m_doc.BuildOutlineRegions(); }
    void RebuildAreaRegion(CTileArea& area) override { m_doc.RebuildAreaRegion(area); }
    int32_t RemoveInvalidObjects(bool patternMode) override { return m_doc.RemoveInvalidObjects(patternMode); }
    void UpdateSelectionStatus() override { m_doc.UpdateSelectionStatus(); }
    CTileArea* HeldArea(const CTileArea& area) override { return m_doc.HeldArea(area); }
    void ReleaseAreaPattern(const CTileArea& area) override { m_doc.ReleaseAreaPattern(area); }
    void LayAreaWithPattern(CTileArea& area, int32_t patternId) override { m_doc.LayAreaWithPattern(area, patternId); }

    DocumentCatalogue& Catalogue() override { return m_doc.Catalogue(); }
    const DocumentCatalogue& Catalogue() const override { return m_doc.Catalogue(); }
    DocumentTileDatabases& TileDatabases() override { return m_doc.TileDatabases(); }
    const DocumentTileDatabases& TileDatabases() const override { return m_doc.TileDatabases(); }
    DocumentHost& Host() override { return m_doc.Host(); }

private:
    CQuarnDoc& m_doc;
};

std::unique_ptr<DocumentServices> MakeDocumentServices(CQuarnDoc& doc)
{
    return std::make_unique<CQuarnDocServices>(doc);
}
