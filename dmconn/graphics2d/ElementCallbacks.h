#pragma once
// The element callbacks the host calls by name about its plan objects of 2D
// elements: permissions, picking and snapping, selection, deletion, user
// actions, dragging and transformation. Each takes the host handle that the
// element's insertion got. A handle the element table does not know touches
// no record and fires no event; null points, records and matrices from the
// host do nothing. Points are (x, y) float pairs in plan coordinates.
#include <cstdint>

extern "C" {
// Permissions.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjEraseable(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjIsSelectable(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjIsMoveable(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjVisible(uint32_t hostHandle, uint32_t view);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjCopy(uint32_t hostHandle, uint32_t ignored);

// Picking and snapping.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjAtPosition(uint32_t hostHandle, const float* point, float pixelScale,
                                           uint32_t snapRadius);
__attribute__((visibility("default"))) void dqLinkKonstObjLastTestetAt(uint32_t hostHandle, const float* point, float pixelScale,
                                          uint32_t snapRadius);
__attribute__((visibility("default"))) float dqLinkKonstObjPickArea(uint32_t hostHandle);
// Eight floats: the four corners; view is a ViewTransform or null.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjGetVertices(uint32_t hostHandle, float* corners, const void* view);
__attribute__((visibility("default"))) void dqLinkKonstObjSnap(uint32_t hostHandle, const float* point, float radius);

// Selection, deletion and the host's undo of a deletion.
__attribute__((visibility("default"))) void dqLinkKonstObjSelect(uint32_t hostHandle, int32_t selected, int32_t extended);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjDoErase(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjUndoErase(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjInsert(uint32_t hostHandle);

// User actions.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjDBLCLK(uint32_t hostHandle);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjDBLCLK3D(uint32_t hostHandle, uint32_t object3D, int32_t secondValue,
                                         int32_t firstValue, int32_t* redrawObject, int32_t* redrawAll);
// info: a DropTextureInfo.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjDropTexture(uint32_t hostHandle, const void* info, int32_t* exchangeTexture,
                                            int32_t* redrawWholeScene);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjFloorHeightsChanged(uint32_t hostHandle);

// Dragging and transformation.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjStartMoving(uint32_t hostHandle, const float* point, float pixelFactor,
                                            int32_t extended, uint32_t view);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjBeforeMouseMove(uint32_t hostHandle, uint32_t view, const float* point);
__attribute__((visibility("default"))) void dqLinkKonstObjAfterMouseMove(uint32_t hostHandle);
__attribute__((visibility("default"))) void dqLinkKonstObjEndMoving(uint32_t hostHandle, int32_t aborted);
__attribute__((visibility("default"))) void dqLinkNotifyToggleRefPoint();
// matrix: nine floats, a 3 x 3 matrix row by row.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjTransform(uint32_t hostHandle, const float* matrix);

}
