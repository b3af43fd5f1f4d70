#pragma once

#include "host/EngineRoles.h"
#include "hostside/IHostProject.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CPattern;
class CQuarnSettings;
class CTileArea;
class CUndoRecord;
class DocumentCatalogue;
class DocumentHost;
class DocumentTileDatabases;
class IDocumentView;
class IHostLink;
class IProjectTileLookup;
class QImage;
enum class PatternFileWrite;
struct DocumentFrame;
struct LoadRefusal;
struct SaveRefusal;

namespace platform {
class UiServices;
class XmlDocument;
class XmlElement;
struct XmlError;
}

// What the document's parts ask of the document they belong to, besides
// its state (DocumentPart): the program around it, its file, its undo
// buffer, regions and outlines, and the parts they work with. The document
// implements it (privately, so only its parts see it as this): each is the
// document's own operation of the same name, described where the document
// declares it, unless it is described here; a part reaches it through
// DocumentPart::Doc().
class DocumentServices
{
public:
    virtual ~DocumentServices() = default;

    // ---- The program around the document ----
    virtual platform::UiServices& Ui() = 0;
    // Every frame role set: those the program left null act as without
    // windows. Not for a const document: the frame's roles change things.
    virtual const DocumentFrame& Frame() = 0;
    virtual const CQuarnSettings& Settings() const = 0;
    // Null while no view shows the document.
    virtual IDocumentView* View() = 0;
    virtual bool IsHostMacroMode() const = 0;
    // The application's quiet flag: notices of loading are only collected.
    virtual bool IsQuiet() const = 0;
    // The program's instance slot (0 for the first): each instance keeps its
    // autosave copies in a slot of its own.
    virtual int32_t InstanceIndex() const = 0;
    // The random generator seeded from the clock (nothing without either).
    virtual void SeedRandomFromClock() = 0;
    virtual bool IsLayingRunning() const = 0;
    // The document as the engine's roles and as the lookup of a project
    // file's tiles, for the engine's objects a part makes.
    virtual EngineRoles Roles() = 0;
    virtual IProjectTileLookup& TileLookup() = 0;

    // ---- The host's link and project list as the program makes them ----
    virtual void SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>()> link,
                                      HostProjectFactory project) = 0;
    virtual bool HasHostLinkFactory() const = 0;
    virtual bool HasHostProjectFactory() const = 0;
    // Made for the document by its factory, which must be there.
    virtual std::unique_ptr<IHostLink> MakeHostLink() = 0;
    virtual std::unique_ptr<IHostProject> MakeHostProject() = 0;

    // ---- The project's file, title and modified mark ----
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified = true) = 0;
    // The mark put back as it was saved, with nothing else it would change.
    virtual void RestoreModifiedFlag(bool modified) = 0;
    virtual const QString& PathName() const = 0;
    virtual void SetPathName(const QString& path) = 0;
    virtual void SetTitle(const QString& title) = 0;
    // True once: for the document's first new project (a new side counts
    // as one), which is then made.
    virtual bool TakeFirstNewProject() = 0;
    virtual bool OnOpenDocument(const QString& path) = 0;
    virtual bool LoadDocument(const QString& path, bool wallsFromFile, bool* wallsChanged) = 0;
    virtual bool PrepareProjectWrite(QString& cancelledArea) = 0;
    virtual std::optional<SaveRefusal> WriteProjectFiles(const QString& path, PatternFileWrite mode) = 0;
    virtual LoadRefusal CheckTilesAndAreas(const platform::XmlElement& root) = 0;
    virtual void ShowXmlParseError(const platform::XmlError& error, const QString& path) = 0;
    virtual void ReportRefusal(LoadRefusal& refusal, const QString& path) = 0;
    virtual void CollectMessage(const QString& text) = 0;
    virtual QString ProductText() const = 0;
    virtual bool ReadPatternXml(const QString& path, CPattern& pattern) = 0;
    virtual bool WritePatternXml(const QString& path, CPattern* pattern) = 0;
    virtual QImage PatternPreview(const CPattern& pattern) const = 0;

    // ---- The project as a whole: undo, regions, outlines, areas ----
    virtual void ClearUndoBuffer() = 0;
    virtual void AddUndoRecord(std::shared_ptr<CUndoRecord> record) = 0;
    virtual void ResetProject() = 0;
    virtual void ResetCatalogueAreasAndPatterns() = 0;
    // The databases the settings know opened.
    virtual void OpenKnownDatabases() = 0;
    virtual void ApplyWorkspaceToView() = 0;
    virtual QRect GetDrawingExtent() const = 0;
    virtual int32_t ClearWallOutlines() = 0;
    virtual int32_t ClearOpeningOutlines() = 0;
    virtual void BuildWallRegion() = 0;
    virtual void BuildWallSurfaceRegion() = 0;
    virtual void BuildOutlineRegions() = 0;
    virtual void RebuildAreaRegion(CTileArea& area) = 0;
    virtual int32_t RemoveInvalidObjects(bool patternMode) = 0;
    virtual void UpdateSelectionStatus() = 0;
    // The project's own area that the caller names by a const one; null
    // when the project holds no such area.
    virtual CTileArea* HeldArea(const CTileArea& area) = 0;
    virtual void ReleaseAreaPattern(const CTileArea& area) = 0;
    virtual void LayAreaWithPattern(CTileArea& area, int32_t patternId) = 0;

    // ---- The parts that the parts work with, made with the document ----
    virtual DocumentCatalogue& Catalogue() = 0;
    virtual const DocumentCatalogue& Catalogue() const = 0;
    virtual DocumentTileDatabases& TileDatabases() = 0;
    virtual const DocumentTileDatabases& TileDatabases() const = 0;
    virtual DocumentHost& Host() = 0;
};
