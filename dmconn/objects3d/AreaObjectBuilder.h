#pragma once
// The library's layer over the host's area-object module (string 13): a
// table of builder slots, one per class under construction (ids from 1), and
// the process-wide material table that faces take their materials from. The
// first add of a slot begins its area object; the end hands the finished
// area object to the host, which makes the class. The module is bound at
// its first use; every operation fails (0, -1 or null) while it cannot be.
#include "Object3DRecords.h"

#include "Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace dmconn {

// Builder slots.
int32_t NewAreaObjectSlot(float epsilon, float sharpAngle);
// 1 after the library's clean-up without doing anything; 0 for an unknown id.
int32_t FreeAreaObjectSlot(int32_t id);
// The adds answer the module's result, 0 when refused (bad slot or
// material index, no module, the area object could not begin).
int32_t AreaObjectAddTriangle(int32_t id, int32_t context, const TexturedPoint* points, int32_t flags,
                              int32_t material, const char* textureName);
int32_t AreaObjectAddQuad(int32_t id, int32_t context, const TexturedPoint* points, int32_t flags, int32_t material,
                          const char* textureName);
int32_t AreaObjectAddPolygon(int32_t id, int32_t context, int32_t contourCount, const int32_t* pointCounts,
                             const TexturedPoint* const* contours, bool sharpEdges, bool snap, int32_t material,
                             const char* textureName);
int32_t AreaObjectAddLamp(int32_t id, const float* position, const float* colour);
// The finished sub-object's index; -1 for an unknown id or no module.
int32_t CloseAreaSubObject(int32_t id);
// The host's class, 0 when none was made.
int32_t EndAreaObject(int32_t id, const char* name, bool storeInProject, int32_t duration, int32_t additionalFlags);
int32_t CreateConstructorFromAreaObject(int32_t value, const AreaObjectEndResult& endResult, const char* name,
                                        bool storeInProject, int32_t duration, int32_t additionalFlags);

// The material table; indexes from 0.
int32_t RegisterMaterial(const MaterialRecord& record);
bool UpdateMaterial(int32_t index, const MaterialRecord& record);

// Queries on a finished class's geometry.
int32_t GetSubObjectCount(const HostGeometry* geometry);
// False (name untouched) when the module has none.
bool GetSubObjectName(const HostGeometry* geometry, int32_t index, const char* language, QString* name);
int32_t SetSubObjectName(const HostGeometry* geometry, int32_t index, const char* language, const char* name);
// The 1-based indexes of the textures or materials a sub-object uses
// (VT_ARRAY | VT_I4); no textures at all gives an empty variant.
bool GetSubObjectTextures(const HostGeometry* geometry, int32_t index, int32_t textureCount, platform::Variant* out);
bool GetSubObjectMaterials(const HostGeometry* geometry, int32_t index, int32_t materialCount,
                           platform::Variant* out);
// The URL in the language, else in "XX"; null when there is none.
QString GetObjectUrl(const HostGeometry* geometry, const char* language, int32_t urlNumber);

// True when the module and its 14 functions are bound.
bool EnsureVisuBound();

// For the application object.
int32_t LoadObjectConstructorFile(const char* fileName, int32_t duration);
int32_t GetWorldObject3DCount();
int32_t GetWorldObject3D(int32_t index);
int32_t GetObjectConstructorCount();

// At the library's clean-up.
void FreeAreaObjectTables();
// Tests: the module is bound anew at its next use.
void ResetVisuBinding();

} // namespace dmconn
