#pragma once
// The host's records of its view windows (HostViewCallbacks), shared with
// domalsim. Window ids are the opaque 32-bit values of HostDesktop.
#include <cstddef>
#include <cstdint>

namespace dmconn {

// Slot 6's second argument, slot 7's record.
struct ViewRecord {
    int32_t type;  // DM_Type_of_View
    int32_t subType;  // DM_Subtypes_of_Views
    int32_t mode;  // DM_Mode_of_View
    int32_t timeOfDay;
    int32_t cut;  // handle of the cut a cut view shows, 0 none
};
static_assert(sizeof(ViewRecord) == 20);

// Slot 6's third argument.
struct ViewState {
    int32_t active;  // > 0
    int32_t walking;
    int32_t zooming;
    int32_t captionWindow;  // the window whose title is the view's caption
    int32_t viewWindow;
    int32_t viewer;
};
static_assert(sizeof(ViewState) == 24);

struct Viewing2DRecord {
    float vrp[3];
    float vpDist;
    float wcWidth;
};

struct Viewing3DRecord {
    float vrp[3];
    float eye[3];
    float tanViewAngleHalf;
};

// The host's snapshot of a view's projection: eye, reference point, view-up
// vector, six 4 x 4 matrices, distances and the visible rectangle.
struct ViewingSnapshot {
    float eye[3];
    float vrp[3];
    float vup[3];
    float matrices[6][16];  // WC_DC, DC_WC, WC_NPC, WC_NPCX, NPC_DC, NPC_WC
    float vpDist;
    float fcDist;
    float bcDist;
    float wc[4];  // xmin, xmax, ymin, ymax
    uint8_t unread1[16];
    int32_t reverse;  // > 0
    int32_t parallel;  // > 0
    uint8_t unread2[16];
};
static_assert(sizeof(ViewingSnapshot) == 488);
static_assert(offsetof(ViewingSnapshot, vpDist) == 420 && offsetof(ViewingSnapshot, reverse) == 464);

// Slot 0's record: the host's additional views (DM_External_Views bits)
// and the number of views.
struct ViewsInfo {
    int32_t unread;
    int32_t availableExternalViews;
    int32_t visibleExternalViews;
    int32_t count;
};

// The host's notice of a view (slot 33's callback): the sink kind at byte 64.
constexpr std::size_t kViewNoticeKindOffset = 64;

} // namespace dmconn
