// Compiled by ConstDocumentCheck.cmake once per probe: each PROBE_* case
// tries one change of the project through a const document and must be
// refused by the compiler; PROBE_READ reads the same objects and must
// compile. All cases share these includes, so a case can only fail for its
// own line.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentOffer.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "contour/CContourSegment.h"
#include "environment/CHLine.h"
#include "host/IEditRecorder.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineRandom.h"
#include "host/IFrameStatus.h"
#include "host/IProjectLists.h"
#include "host/IWallSurface.h"
#include "hostside/IHostLink.h"
#include "hostside/IHostProject.h"
#include "doc/IDocumentView.h"
#include "doc/parts/DocumentHost.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "records/CTileCount.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

// Declared ahead of its definition so that a compiler set to warn on external functions without an
// earlier declaration has nothing to report here.
int ReadThroughConstDocument(const CQuarnDoc& doc);

// The expressions only have to type-check. They follow pointers and call front() with no test for
// null or empty lists, so the body tells nothing of what a document holds at run time. The macro
// chosen on the command line leaves one branch in; with none chosen the #error stops the build, so
// a misspelt probe name cannot pass as a successful read.
int ReadThroughConstDocument(const CQuarnDoc& doc)
{
    // Each case uses what it needs of these.
    [[maybe_unused]] const ProjectContent& project = doc.Project();
    // Constness in C++ stops at a plain pointer: a const list would still hand out changeable
    // areas through a CTileArea* member. The cases below check that const carries on through such
    // links, lists and accessors.
    [[maybe_unused]] const CTileAreaList& areas = project.tileAreas;
    int read = 0;
#if defined(PROBE_READ)
    // The three links read here are each written in a case of their own, which shows that those
    // routes are open to const code and that it is the write that gets refused.
    read += areas.activeArea->gap + areas.hoverArea->gap + areas.firstArea->nextArea->gap;
    // An element of the selection has to turn into a pointer to a const area without a cast, or
    // this loop does not compile.
    for (const CTileArea* area : areas.selection)
        read += static_cast<int>(area->paveAngle);
    read += static_cast<int>(project.walls.front()->color) + project.patterns.Active()->gap;
    read += project.patterns.GetAt(0)->gap + project.selectedOpening->selected;
    // Two routes to a database, the active one and the one looked up by id. Both have a
    // SetLanguage case below.
    read += doc.Databases().activeDatabase->GetLanguage().size() + doc.TileDatabases().Database(1)->GetLanguage().size();
    // The arguments only have to fit the parameters; which database such a search would find plays
    // no part in compiling.
    read += doc.TileDatabases().FindOpenDatabase(QString(), QString())->GetLanguage().size();
    read += static_cast<int>(doc.FindWallAt(0, 0)->color);
    // The casts to int keep the sum free of implicit conversions from floating point, which some
    // warning settings report.
    read += static_cast<int>(areas.activeArea->primaryTile->coefTrimm + areas.activeArea->secondaryTile->coefTrimm);
    read += areas.activeArea->decors.front()->tileCount + project.walls.front()->areas.front()->gap;
    const CPatternAreaList& patternTiles = project.patterns.Active()->areas;
    read += patternTiles.Areas().front()->selected + patternTiles.GetAreaAt(0)->selected;
    read += static_cast<int>(patternTiles.Areas().front()->tile->coefTrimm +
                             patternTiles.GetAreaAt(0)->Tile().coefTrimm);
    // These three accessors each lead to one area of the pattern. The write cases reach Current
    // through its Tile() and the other two through their selected field.
    read += patternTiles.Current()->selected + patternTiles.Hot()->selected + patternTiles.Primary()->selected;
    // The undo buffer.
    const CUndoRecord& record = *project.undo.Records().front();
    read += record.gap + static_cast<int>(record.primaryTile->coefTrimm) + project.undo.AreasToRelay().front()->gap;
    // A record's Named lookups take the const area list or a const area, so const code can resolve
    // what a record refers to. What they return must be const as well, otherwise a lookup would
    // turn a const argument into a changeable object.
    read += record.NamedArea(areas)->gap + record.NamedDecor(*areas.activeArea)->tileCount +
            record.NamedPlacement(*areas.activeArea)->pX;
    // These four hang on the record itself rather than on the project's lists, so they need the
    // const of the record to reach them.
    read += record.deletedArea->gap + record.savedArea->gap + record.takenDecor->tileCount + record.takenPlacement->pX;
    // Engine routes.
    const CDrawEnvironment& paveLines = project.paveEnv.hlines;
    // Paving and pattern design each have an environment of their own with the same type of line
    // list; both are read and both are written below, with the single-line pointers shared out
    // between them.
    const CDrawEnvironment& patternLines = project.patternEnv.hlines;
    read += paveLines.Lines().front()->selected + patternLines.Lines().front()->selected;
    read += paveLines.hot->selected + paveLines.current->selected + paveLines.nearest->selected;
    read += patternLines.hot->type + patternLines.current->type + patternLines.nearest->type;
    const CTileArea& active = *areas.activeArea;
    read += active.pickedDecor->tileCount + active.pickedPlacement->pX + static_cast<int>(active.decorTile->coefTrimm);
    read += static_cast<int>(active.decors.front()->tile->coefTrimm) + active.decors.front()->placements.front()->pX;
    read += patternTiles.Selection().front()->selected;
    read += static_cast<int>(patternTiles.Selection().front()->Tile().coefTrimm);
    const CTileList& catalogue = doc.Catalogue().Tiles();
    read += catalogue.Head()->visible + catalogue.Tail()->visible;
    read += catalogue.Current()->visible + catalogue.PreviousCurrent()->visible;
    // The neighbour links sit inside the tile, so const has to pass from the list to the tile and
    // from there to the next one.
    read += catalogue.Head()->next->visible + catalogue.Tail()->prev->visible;
    read += static_cast<int>(doc.Offer().OfferCounts().Current()->count);
    // The roles a const area or pattern hands out, and what it reads through them.
    read += areas.activeArea->Host().lists->ActiveArea()->gap + project.patterns.Active()->Host().lists->FindPattern(1)->gap;
    read += static_cast<int>(areas.activeArea->Host().walls->WallOutlines().front()->color);
    read += project.walls.front()->Segments().front()->GetStartPoint().x();
    read += static_cast<int>(doc.Offer().OfferCounts().Records().front()->count);
    // The comparison keeps View() itself callable on a const document, so the case that calls
    // Redraw() has to fail on Redraw().
    read += doc.View() != nullptr ? 1 : 0;
    // The same holds for the host objects: the getters and these queries stay open, while the
    // setters of the two host cases are refused.
    read += doc.Host().HostProject()->IsListOpen() + doc.Host().HostLink()->ErrorCode();
#elif defined(PROBE_ACTIVE_AREA_GAP)
    areas.activeArea->gap = 3;
#elif defined(PROBE_SELECTED_AREAS)
    // With const auto& the loop variable takes whatever element type the list has. Were that a
    // plain CTileArea*, only the pointer would be const and the write would compile, so the
    // refusal has to come from the list's own element type.
    for (const auto& area : areas.selection)
        area->paveAngle = 45.0f;
#elif defined(PROBE_HOVER_AREA)
    areas.hoverArea->gap = 3;
#elif defined(PROBE_AREA_CHAIN)
    // Two links in a row: const has to survive the step from the first area to the one chained
    // behind it.
    areas.firstArea->nextArea->gap = 3;
#elif defined(PROBE_WALL_COLOUR)
    project.walls.front()->color = 0x0000FF;
#elif defined(PROBE_WALL_AT)
    doc.FindWallAt(0, 0)->color = 0x0000FF;
#elif defined(PROBE_ACTIVE_PATTERN)
    // Goes through a setter, where the listed-pattern case below writes the field. A const pattern
    // has to refuse both, the setter because it is not a const member function.
    project.patterns.Active()->SetGap(2);
#elif defined(PROBE_LISTED_PATTERN)
    project.patterns.GetAt(0)->gap = 2;
#elif defined(PROBE_SELECTED_OPENING)
    project.selectedOpening->selected = false;
#elif defined(PROBE_ACTIVE_DATABASE_LANGUAGE)
    doc.Databases().activeDatabase->SetLanguage(2);
#elif defined(PROBE_DATABASE_LANGUAGE)
    doc.TileDatabases().Database(1)->SetLanguage(2);
#elif defined(PROBE_OPEN_DATABASE_LANGUAGE)
    doc.TileDatabases().FindOpenDatabase(QString(), QString())->SetLanguage(2);
#elif defined(PROBE_ROLE_ACTIVE_AREA)
    // The document answers for its active area itself as well as through the area list, so closing
    // the list's route would not close this one.
    doc.ActiveArea()->gap = 3;
#elif defined(PROBE_ROLE_TILE_AREAS)
    doc.TileAreas().front()->gap = 3;
#elif defined(PROBE_ROLE_WALL_OUTLINES)
    doc.WallOutlines().front()->color = 0x0000FF;
#elif defined(PROBE_ROLE_FIND_PATTERN)
    doc.FindPattern(1)->SetGap(2);
#elif defined(PROBE_PRIMARY_TILE)
    areas.activeArea->primaryTile->coefTrimm = 2.0f;
#elif defined(PROBE_SECONDARY_TILE)
    areas.activeArea->secondaryTile->coefTrimm = 2.0f;
#elif defined(PROBE_AREA_DECORS)
    areas.activeArea->decors.front()->tileCount = 3;
#elif defined(PROBE_WALL_AREAS)
    project.walls.front()->areas.front()->gap = 3;
#elif defined(PROBE_PATTERN_AREAS)
    project.patterns.Active()->areas.Areas().front()->selected = true;
#elif defined(PROBE_PATTERN_AREA_AT)
    project.patterns.Active()->areas.GetAreaAt(0)->selected = true;
#elif defined(PROBE_PATTERN_TILE)
    project.patterns.Active()->areas.Areas().front()->tile->coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_TILE_ACCESSOR)
    // Tile() gives a reference, hence the dot. A const area must hand out a const reference here,
    // a separate matter from the tile pointer tried in the case before.
    project.patterns.Active()->areas.GetAreaAt(0)->Tile().coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_CURRENT_TILE)
    project.patterns.Active()->areas.Current()->Tile().coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_HOT_TILE)
    project.patterns.Active()->areas.Hot()->selected = true;
#elif defined(PROBE_PATTERN_PRIMARY_TILE)
    project.patterns.Active()->areas.Primary()->selected = true;
// The undo buffer.
#elif defined(PROBE_UNDO_RECORD)
    project.undo.Records().front()->gap = 3;
#elif defined(PROBE_UNDO_RECORD_TILE)
    project.undo.Records().front()->primaryTile->coefTrimm = 2.0f;
#elif defined(PROBE_UNDO_AREAS_TO_RELAY)
    project.undo.AreasToRelay().front()->gap = 3;
#elif defined(PROBE_UNDO_NAMED_AREA)
    // Both the record and the area list passed in are const, so neither may serve as a source of a
    // changeable area.
    project.undo.Records().front()->NamedArea(areas)->gap = 3;
#elif defined(PROBE_UNDO_NAMED_DECOR)
    project.undo.Records().front()->NamedDecor(*areas.activeArea)->tileCount = 3;
#elif defined(PROBE_UNDO_NAMED_PLACEMENT)
    project.undo.Records().front()->NamedPlacement(*areas.activeArea)->pX = 3;
#elif defined(PROBE_UNDO_DELETED_AREA)
    project.undo.Records().front()->deletedArea->gap = 3;
#elif defined(PROBE_UNDO_SAVED_AREA)
    project.undo.Records().front()->savedArea->gap = 3;
#elif defined(PROBE_UNDO_TAKEN_DECOR)
    project.undo.Records().front()->takenDecor->tileCount = 3;
#elif defined(PROBE_UNDO_TAKEN_PLACEMENT)
    project.undo.Records().front()->takenPlacement->pX = 3;
#elif defined(PROBE_UNDO_ADD_RECORD)
    // nullptr fits raw and smart pointer parameters alike, so no record has to be built and the
    // refusal comes from the const buffer.
    project.undo.AddHead(nullptr);
#elif defined(PROBE_UNDO_EMPTIED)
    project.undo.RemoveAll();
#elif defined(PROBE_UNDO_RESTORE)
    // Restoring is a change made by the buffer itself, with no object handed out, so it is the
    // call on the const buffer that must fail.
    project.undo.Restore(false);
// Engine routes.
#elif defined(PROBE_HELPER_LINES)
    project.paveEnv.hlines.Lines().front()->selected = true;
#elif defined(PROBE_PATTERN_HELPER_LINES)
    project.patternEnv.hlines.Lines().front()->selected = true;
#elif defined(PROBE_HOT_HELPER_LINE)
    // Assigns a whole QPoint, a value type that would be copied in at once if the line were
    // changeable.
    project.paveEnv.hlines.hot->a = QPoint(1, 1);
#elif defined(PROBE_CURRENT_HELPER_LINE)
    project.patternEnv.hlines.current->a = QPoint(1, 1);
#elif defined(PROBE_NEAREST_HELPER_LINE)
    project.paveEnv.hlines.nearest->a = QPoint(1, 1);
#elif defined(PROBE_PICKED_DECOR)
    areas.activeArea->pickedDecor->tileCount = 3;
#elif defined(PROBE_PICKED_PLACEMENT)
    areas.activeArea->pickedPlacement->pX = 3;
#elif defined(PROBE_AREA_DECOR_TILE)
    areas.activeArea->decorTile->coefTrimm = 2.0f;
#elif defined(PROBE_DECOR_TILE)
    areas.activeArea->decors.front()->tile->coefTrimm = 2.0f;
#elif defined(PROBE_DECOR_PLACEMENTS)
    areas.activeArea->decors.front()->placements.front()->pX = 3;
#elif defined(PROBE_PATTERN_SELECTION)
    project.patterns.Active()->areas.Selection().front()->selected = false;
#elif defined(PROBE_PATTERN_SELECTED_TILE)
    project.patterns.Active()->areas.Selection().front()->Tile().coefTrimm = 2.0f;
#elif defined(PROBE_CATALOGUE_HEAD)
    // The catalogue belongs to the document and not to the project content, so its list needs its
    // own proof at the head, the tail and both current positions.
    doc.Catalogue().Tiles().Head()->coefTrimm = 2.0f;
#elif defined(PROBE_CATALOGUE_TAIL)
    doc.Catalogue().Tiles().Tail()->coefTrimm = 2.0f;
#elif defined(PROBE_CATALOGUE_CURRENT)
    doc.Catalogue().Tiles().Current()->coefTrimm = 2.0f;
#elif defined(PROBE_CATALOGUE_PREVIOUS_CURRENT)
    doc.Catalogue().Tiles().PreviousCurrent()->coefTrimm = 2.0f;
#elif defined(PROBE_TILE_COUNT_CURRENT)
    doc.Offer().OfferCounts().Current()->count = 3;
#elif defined(PROBE_AREA_TILE_NEXT)
    doc.Catalogue().Tiles().Head()->next->coefTrimm = 2.0f;
#elif defined(PROBE_AREA_TILE_PREV)
    doc.Catalogue().Tiles().Tail()->prev->coefTrimm = 2.0f;
// What a const area, pattern or list hands out.
#elif defined(PROBE_AREA_CHAIN_COPIED)
    [[maybe_unused]] PartPointer<CTileArea*> next = areas.firstArea->nextArea;
#elif defined(PROBE_AREA_ROLE_EDITS)
    // The roles an area keeps reach back into the document. Without const on them, a const area
    // would be a way round to clearing the undo buffer.
    areas.activeArea->Host().edits->ClearUndoBuffer();
#elif defined(PROBE_AREA_ROLE_WALLS)
    areas.activeArea->Host().walls->WallOutlines().front()->MoveBy(0, 0, 300, 200);
#elif defined(PROBE_AREA_ROLE_OPENINGS)
    areas.activeArea->Host().walls->OpeningOutlines().front()->color = 0x0000FF;
#elif defined(PROBE_AREA_ROLE_LISTS)
    areas.activeArea->Host().lists->ActiveArea()->gap = 7;
#elif defined(PROBE_AREA_ROLE_PATTERN)
    areas.activeArea->Host().lists->FindPattern(1)->SetGap(2);
#elif defined(PROBE_AREA_ROLE_DIALOGS)
    areas.activeArea->Host().dialogs->Ui();
#elif defined(PROBE_AREA_ROLE_RANDOM)
    // A call without arguments whose result is dropped still has to be refused: what counts is the
    // use of the role, not what is done with the answer.
    areas.activeArea->Host().random->Random();
#elif defined(PROBE_AREA_ROLE_COPIED)
    // Copying is refused too. A copy would be a non-const Role, and through it the calls refused
    // above would compile again.
    [[maybe_unused]] Role<IEditRecorder> edits = areas.activeArea->Host().edits;
#elif defined(PROBE_PATTERN_ROLE_LISTS)
    project.patterns.Active()->Host().lists->ActiveArea()->gap = 7;
#elif defined(PROBE_PATTERN_ROLE_STATUS)
    project.patterns.Active()->Host().status->SetStatusReady();
#elif defined(PROBE_AREA_LIST_LAYING)
    // Laying() would give out the roles as a set, so asking a const list for them is itself the
    // error.
    [[maybe_unused]] LayingRoles laying = areas.Laying();
#elif defined(PROBE_WALL_SEGMENTS)
    project.walls.front()->Segments().front()->Offset(0, 0, 300, 200);
#elif defined(PROBE_OPENING_SEGMENTS)
    project.openings.front()->Segments().front()->Offset(0, 0, 300, 200);
#elif defined(PROBE_COUNT_RECORDS)
    doc.Offer().OfferCounts().Records().front()->count = 3;
#elif defined(PROBE_DOCUMENT_FRAME)
    // Nothing is done with the result: a const document must not hand out its frame at all, in
    // contrast to its view.
    doc.Frame();
#elif defined(PROBE_DOCUMENT_VIEW)
    doc.View()->Redraw();
#elif defined(PROBE_HOST_PROJECT)
    doc.Host().HostProject()->SetListOpen(false);
#elif defined(PROBE_HOST_LINK)
    doc.Host().HostLink()->SetStatusText(QString());
#else
#error "no probe case chosen"
#endif
    // Returned in each case, so read counts as used even where the branch adds nothing to it and
    // the result is 0.
    return read;
}
