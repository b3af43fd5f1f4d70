#pragma once
// The element callbacks the host calls by name for its plan objects of 2D
// elements: their destruction and their state for the host's own undo.
#include "GraphicElementRecords.h"

#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) void dqLinkKonstObjDestroy(uint32_t hostHandle);
// A new block with a copy of the element's data; 0 (and null) for an unknown handle.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjGetUNDOState(uint32_t hostHandle,
                                                                         dmconn::GraphicElementData** state);
// The block's data become the element's own copy; nothing is redrawn.
__attribute__((visibility("default"))) int32_t dqLinkKonstObjSetUNDOState(uint32_t hostHandle,
                                                                         const dmconn::GraphicElementData* state);
__attribute__((visibility("default"))) int32_t dqLinkKonstObjFreeUNDOState(uint32_t hostHandle,
                                                                          dmconn::GraphicElementData** state);
}
