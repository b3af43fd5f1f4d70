#pragma once

#include "records/CTileCountList.h"

#include "xml/XmlDocument.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class CQuarnDomalProject;

namespace platform {
class UiServices;
class XmlElement;
} // namespace platform

// Tile counts read from stored project files: the counts the project's save
// wrote for each area, its pattern tiles and its decors, summed per tile
// (name, full brand, size, price and currency) without loading a project.
class StoredTileCounts
{
public:
    StoredTileCounts(platform::UiServices& ui, CTileCountList& result);

    // Reads the tile list of the document at the path; false (the reason
    // shown) when it does not load.
    bool OpenDocument(const QString& path);
    // Counts the open document's areas: all of them, or the first one whose
    // `iID` is onlyArea (a later one of the same number when the first one's
    // pattern file does not load).
    void CountAreas(std::optional<int32_t> onlyArea = std::nullopt);
    // The `iID` and `sID` texts of the last area counted, as "(7,Obklad)".
    QString LastAreaText() const;
    // Files (documents and pattern files) that did not load so far.
    int32_t Errors() const { return m_errors; }

private:
    // False when the area's pattern file did not load (nothing more counted).
    bool CountArea(const platform::XmlElement& area);
    bool CountPatternTiles(const platform::XmlElement& area);
    void AddTile(const CTileCountList& tiles, int32_t number, int32_t count, int32_t cut, int32_t k);

    platform::UiServices& m_ui;
    CTileCountList& m_result;
    QString m_documentPath;
    platform::XmlDocument m_document;
    // The document's tiles, numbered 1, 2 ... as its areas name them.
    CTileCountList m_tiles;
    QString m_lastId;
    QString m_lastName;
    int32_t m_errors = 0;
};

// The host object's name as the link gives it: the document's file name, a
// colon, the area's number.
struct HostObjectName
{
    QString fileName;
    int32_t areaId = 0;
};
HostObjectName SplitHostObjectName(const QString& name);

// The budget of one area, one document or the whole host project, for the
// budget dialog: the file text it shows and the counts.
using ShowStoredBudget = std::function<void(const QString& fileText, const CTileCountList& counts)>;
void ReadAreaTileCounts(CQuarnDomalProject& project, const QString& hostObjectName, const ShowStoredBudget& show);
void ReadDocTileCounts(CQuarnDomalProject& project, const QString& hostObjectName, const ShowStoredBudget& show);
void ReadProjectTileCounts(CQuarnDomalProject& project, const ShowStoredBudget& show);
// The counts of every listed document added to the caller's list.
void CollectProjectTileCounts(CQuarnDomalProject& project, CTileCountList& counts);

// The budget of the host project whose list the user chose: 0 shown, or
// broken documents or pattern files reported (string 68, no budget); -1 when
// the list does not load or is no host-project list.
int32_t DomalProjectBudget(platform::UiServices& ui, const QString& listPath, const ShowStoredBudget& show);
