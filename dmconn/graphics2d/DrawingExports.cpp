/*
 * Resolves the host's handle to an element record and passes the drawing on. Painting draws that
 * one record with its own pen and brush slots; the drag feedback uses the record just to find the
 * owner and takes the point from the shared drag state, which must therefore be current before the
 * host calls.
 */
#include "DrawingExports.h"

#include "DragState.h"
#include "FeedbackDrawing.h"
#include "GraphicElementTable.h"

using namespace dmconn;

void dqLinkKonstObjDrawInDC(uint32_t hostHandle, const DrawContext* context)
{
    if (!context || !context->canvas || !context->view)
        return;
    GraphicElementTable& table = ElementTable();
    GraphicElementRecord* record = table.Record(table.IndexOfHostHandle(hostHandle));
    if (!record)
        return;
    // Just the two drag bits of the state go to the painter, and the host's permission for marks
    // is turned into its opposite.
    const PaintRequest request{context->canvas,
                               context->clip,
                               *context->view,
                               table.PlanScale(),
                               false,
                               record->state & (kStateDragStarted | kStateDragMoving),
                               context->marksAllowed == 0,
                               record->hostHandle};
    Draw2DPrimitive(&record->elementData, &record->penSlot, &record->brushSlot, request);
}

void dqLinkKonstObjDrawXOR(uint32_t hostHandle, int32_t view, Canvas* canvas, const DeviceRect*)
{
    GraphicElementTable& table = ElementTable();
    const GraphicElementRecord* record = table.Record(table.IndexOfHostHandle(hostHandle));
    if (!record)
        return;
    const PlanPoint current = CurrentDragState().current;
    const float point[2] = {current.x, current.y};
    Draw2DPrimitivesXor(record->ownerConnection, point, canvas, view);
}
