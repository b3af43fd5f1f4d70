#pragma once
// The stand-in host's answers to the library's slot calls: the project, its
// buildings and lists, the identity table, the status line and progress bar
// and two utility slots. Each call is journaled; records the library passes
// are journaled in hex.
#include "HostCallbackTables.h"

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
// Deletes a building, story, wall, element or terrain as the host's user does, with the
// host's notification; false for any other handle.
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
