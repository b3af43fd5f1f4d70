#pragma once
// The stand-in host's answers to the library's slot calls: the project, its
// buildings and lists, the identity table, the status line and progress bar
// and two utility slots. Each call is journaled; records the library passes
// are journaled in hex.
#include "Canvas.h"
#include "BuildingModel.h"
#include "HostCallbackTables.h"
#include "StairRecords.h"

#include <QJsonArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace domalsim {

using HostTables = std::array<std::vector<dmconn::HostFunction>, dmconn::kHostTableCount>;

void InstallProjectSlots(HostTables& tables);
void InstallIdentitySlots(HostTables& tables);
void InstallStatusSlots(HostTables& tables);
// Buildings, stories and id histories (SimModelSlots.cpp).
void InstallStructureSlots(HostTables& tables);
// Terrains, their default surfaces and hedges (SimTerrainSlots.cpp).
void InstallTerrainSlots(HostTables& tables);
// Rooms, walls, their sides and layers (SimWallSlots.cpp).
void InstallWallSlots(HostTables& tables);
// Virtual walls, chimneys, supports, ceilings, openings and beams
// (SimElementSlots.cpp).
void InstallElementSlots(HostTables& tables);
// Doors, windows, wall holes, roof windows and hole polygons
// (SimOpeningSlots.cpp).
void InstallOpeningSlots(HostTables& tables);
// Roofs and their faces (SimRoofSlots.cpp); a room's number of roof faces.
void InstallRoofSlots(HostTables& tables);
int32_t RoofFaceCountOfRoom(int32_t room);
// The user double-clicks a roof: {"roof":"doubleClick","args":[handle]}.
// The answer of the library's function handed over with the roof (1: the
// host shows its dialog); none for another action.
std::optional<qint64> RunRoofAction(const QString& action, const QJsonArray& args);
// Staircases (SimStairSlots.cpp) and a staircase's figures from the
// fixture, for the host and the stair module.
void InstallStairSlots(HostTables& tables);
void StairFigures(const Element& stairCase, dmconn::StairFiguresRecord* figures);
// Type catalogues and terrain heights (SimCatalogueSlots.cpp).
void InstallCatalogueSlots(HostTables& tables);
// Dwellings, balconies and banisters (SimBalconySlots.cpp).
void InstallBalconySlots(HostTables& tables);
// Platforms and boxes (SimSolidSlots.cpp).
void InstallSolidSlots(HostTables& tables);
// Hit tests, outline polygons, roof heights and item labels (SimQuerySlots.cpp).
void InstallQuerySlots(HostTables& tables);
// Macro buttons, bars, how tools, panels and the panel members of the
// window table (SimButtonSlots.cpp).
void InstallMacroButtonSlots(HostTables& tables);
// Object constructors, 3D objects, the world, texture lists and pictures
// (SimObject3DSlots.cpp, over World3D.h).
void InstallObject3DSlots(HostTables& tables);
// The plan's primitives of the library's 2D elements and the undo stack
// of their snapshots (SimPrimitiveSlots.cpp). The host destroys a removed
// primitive through the library's export.
void InstallPrimitiveSlots(HostTables& tables);
void SetPrimitiveDestroyExport(void (*destroy)(uint32_t));
// A user's action on the plan: {"primitive":"delete","args":[handle]},
// "undo", "redo" (the 2D undo stack), "refuseLayers" [true|false]. Its
// result; none for an unknown action.
std::optional<qint64> RunPrimitiveAction(const QString& action, const QJsonArray& args);
// The host ends: the library frees every snapshot the stack still keeps.
void FreeUndoEntries();
// The primitives of a story, back to front.
std::vector<uint32_t> PlanPrimitives(int32_t story);
// The views the library paints into (HostUtilityCallbacks 0, HostModelCallbacks 53
// and 325; SimPaintSlots.cpp).
void InstallPaintSlots(HostTables& tables);
// A paint of the plan: {"paint":"png","args":[path, width, height, scaleX, scaleY,
// offsetX, offsetY, story]} draws the story's primitives through the library
// into a PNG (the count drawn; -1 when the file cannot be written);
// {"paint":"export","args":[story]} exports them through an exporter that
// journals its calls as table "Exporter" (the count written);
// {"paint":"helpers","args":[path, width, height, scaleX, scaleY, offsetX,
// offsetY, line, polygons]} draws a line and polygons of the host's own through
// the library's line and polygon helpers into a PNG and exports them the same
// way (the count of polygons). None for anything else.
std::optional<qint64> RunPaintAction(const QString& action, const QJsonArray& args, const class DmConnLibrary& library);
// The canvas of the host's XOR feedback (raster operation XOR), which a how
// tool's feedback callback gets: {"how":800,"callback":"feedback","args":[view, x, y]}.
dmconn::Canvas& FeedbackCanvas();
// Views, global and project settings, persons and previews
// (SimViewSlots.cpp), annotations and cuts (SimAnnotationSlots.cpp), over HostViews.h.
void InstallViewSlots(HostTables& tables);
void InstallAnnotationSlots(HostTables& tables);
// Catalogue databases, materials, textures, file dialogs, exports, light
// and compass (SimServiceSlots.cpp, over HostServices.h).
void InstallServiceSlots(HostTables& tables);
// A user's action on a 3D object, heard by the connections that registered
// its event: {"object3d":"doubleClick","args":[selected, clicked, part, context]},
// "moved" [object, wall side, snap object], "textureDropped" [object, event,
// part, context, old id, new id], "materialDropped" [object, event, part,
// context]. The sum of the results; none for an unknown event.
std::optional<qint64> RunWorldEvent(const QString& event, const QJsonArray& args);
// Input modes, drags, placing, the display, snap settings, undo objects,
// the selection and grouping (SimInteractionSlots.cpp, over HostInteraction.h).
void InstallInteractionSlots(HostTables& tables);
// The host's report of an element moving inside a wall to the library's
// export: [element, type code, {"x", "y", "width", "height", "parapetHeight",
// "wall", "leftSegment", "leftDistance": [2], "rightSegment", "rightDistance":
// [2], "referenceDistance", "fits"} or null]; none when the arguments do not fit.
std::optional<qint64> RunElementMoving(void* function, const QJsonArray& args);
// Deletes a building, story, wall, opening, element or terrain as the host's
// user does, with the host's notification of each handle that goes with it;
// false for any other handle.
bool DeleteModelObject(int32_t handle);

// The status functions the library handed over (HostStatusCallbacks slots 5
// and 6); null while it handed none.
struct LibraryStatusFunctions {
    int32_t (*progressStart)(const char*, int32_t) = nullptr;
    void (*progressStop)() = nullptr;
    int32_t (*progressSubTitle)(const char*) = nullptr;
    int32_t (*progressPercent)(int32_t) = nullptr;
    int32_t (*statusLine)(const char*) = nullptr;
};
const LibraryStatusFunctions& StatusFunctions();

} // namespace domalsim
