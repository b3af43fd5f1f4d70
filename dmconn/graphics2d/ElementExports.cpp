/*
 * Forwards the host's calls for destroying an element and for reading, restoring and freeing its
 * undo state to the element table and the undo functions, turning their results into 0 or 1.
 */
#include "ElementExports.h"

#include "ElementUndo.h"
#include "GraphicElementTable.h"

extern "C" {

void dqLinkKonstObjDestroy(uint32_t hostHandle) { dmconn::ElementTable().Destroy(hostHandle); }

int32_t dqLinkKonstObjGetUNDOState(uint32_t hostHandle, dmconn::GraphicElementData** state)
{
    if (!state)
        return 0;
    *state = dmconn::GetElementUndoState(hostHandle);
    return *state ? 1 : 0;
}

int32_t dqLinkKonstObjSetUNDOState(uint32_t hostHandle, const dmconn::GraphicElementData* state)
{
    return dmconn::SetElementUndoState(hostHandle, state) ? 1 : 0;
}

// The handle is ignored: the block is freed through its pointer alone.
int32_t dqLinkKonstObjFreeUNDOState(uint32_t, dmconn::GraphicElementData** state)
{
    dmconn::FreeElementUndoState(state);
    return 1;
}
}
