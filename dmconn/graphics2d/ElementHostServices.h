#pragma once
// How a record of the element table enters the host's plan and keeps the
// host's primitive in step: insertion, redraws, a label's text, marks,
// layer, drawing order, and the link of an element that is a 3D object's
// plan outline. Index kNoElement (or any stale index) does nothing.
#include <QByteArray>

#include <cstdint>

namespace dmconn {

// The host handle of the placed record; 0 for story -1 (a tool's feedback
// element, which never reaches the host) and for no element.
uint32_t Insert2DPrimitive(int32_t index, int32_t story, uint32_t layer, uint32_t cut);
void Refresh2DPrimitive(int32_t index);
// A copy of text (null: none) becomes the label's text.
void Set2DPrimitiveCaption(int32_t index, const char* text);
// The label's text; null when it has none.
const char* Get2DPrimitiveCaption(int32_t index);
// Drops the custom marks.
void Set2DPrimitiveMarks(int32_t index, uint16_t marksMode);
// The record takes the malloc'ed points (count (x, y) float pairs).
void Set2DPrimitiveMarks(int32_t index, uint16_t marksMode, uint32_t count, float* points);
void Set2DPrimitiveZOrder(int32_t index, bool toFront);
// False when the record has that layer already or the host refuses.
bool Set2DPrimitiveLayer(int32_t index, uint32_t layer);
// The element after index (kNoElement: the first) in the host's drawing order.
int32_t Next2DPrimitiveInZOrder(int32_t index, bool increasing);
void Mark2DPrimitiveDetached(int32_t index);
void Link2DOutlineTo3DObject(uint32_t object3D, int32_t index, int32_t flags, int32_t cursor, const QByteArray& hint);
// The first record linked to the object is unlinked.
void Unlink2DOutlineOf3DObject(uint32_t object3D);
// A freed record's 3D object lets its outline element go (the host ends
// its link with the primitive it removed).
void EndOutlineLink(uint32_t object3D);
// The kind's name in the system code page (strings 50 to 58).
const QByteArray& Get2DPrimitiveKindName(uint16_t kind);

} // namespace dmconn
