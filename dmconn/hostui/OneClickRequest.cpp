/*
 * Holds the one pending click request of the whole library, passes it to the host and sends the
 * answer to the client that asked. RequestOneClick fills g_click and GotOneClick empties it before
 * firing the event, so a second answer to the same request does nothing.
 */
#include "OneClickRequest.h"

#include "ClientConnections.h"
#include "HostCallbackTables.h"

#include "DomalDispids.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr int kRequestClickSlot = 0;  // HostInputCallbacks

struct PendingClick {
    bool pending = false;
    int32_t connection = -1;
    int32_t id = 0;
    std::unique_ptr<QImage> cursor;
};

PendingClick g_click;

} // namespace

void RequestOneClick(int32_t connection, int32_t id, std::unique_ptr<QImage> cursor, const QByteArray& prompt)
{
    // A replaced request's picture is freed with it.
    g_click = PendingClick{true, connection, id, std::move(cursor)};
    // The request is stored even when this table is missing. The host gets a bare pointer, while
    // g_click goes on owning the picture.
    if (CurrentHostTables().tables[HostInputCallbacks])
        CallHostSlot<void>(HostInputCallbacks, kRequestClickSlot, static_cast<const void*>(g_click.cursor.get()),
                           prompt.constData());
}

void GotOneClick(const float* point, int32_t valid)
{
    if (!g_click.pending)
        return;
    // The request has ended before the client hears of it: its handler may ask again.
    PendingClick click = std::exchange(g_click, {});
    // A null point is reported as (0, 0).
    const float x = point ? point[0] : 0.0f;
    const float y = point ? point[1] : 0.0f;
    ClientConnections().FireToClient(click.connection, dispid::DomalEvents::GotOneClick,
                                     {Variant::Bool(valid ? VARIANT_TRUE : VARIANT_FALSE), Variant(x), Variant(y),
                                      Variant(click.id)});
}

bool OneClickPending() { return g_click.pending; }

void ClearOneClickRequest() { g_click = {}; }

} // namespace dmconn
