/*
 * Offers a stored ViewingSnapshot as the read-only properties of IViewing. The constructor copies
 * the snapshot, and the getters read that copy without calling the host. Most getters are
 * generated from lists of names, where the place of a name decides which part of the record it
 * reads, so the lists and the layout of ViewingSnapshot must change together.
 */
#include "CViewing.h"

#include "MatrixArgument.h"

#include "DomalTypeLibrary.h"

#include <cstddef>
#include <cstring>

namespace dmconn {

using namespace platform;

CViewing::CViewing(const ViewingSnapshot& snapshot) : DispatchObject(&Members()), m_snapshot(snapshot) {}

const DispatchInterface& CViewing::Members()
{
    using K = DispatchKind;
    // Each getter reads the snapshot's bytes at its offset.
    const auto floatAt = [](std::size_t offset) -> DispatchHandler {
        return [offset](DispatchObject& self, DispatchCall& call) {
            float value = 0;
            std::memcpy(&value, reinterpret_cast<const char*>(&static_cast<CViewing&>(self).m_snapshot) + offset,
                        sizeof value);
            call.result = Variant(value);
            return S_OK;
        };
    };
    const auto flagAt = [](int32_t ViewingSnapshot::*field) -> DispatchHandler {
        return [field](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(static_cast<CViewing&>(self).m_snapshot.*field > 0);
            return S_OK;
        };
    };
    const auto matrix = [](int which) -> DispatchHandler {
        return [which](DispatchObject& self, DispatchCall& call) {
            call.result = MatrixValue(static_cast<CViewing&>(self).m_snapshot.matrices[which]);
            return S_OK;
        };
    };
    using S = ViewingSnapshot;
    // The place gives the byte offset: EyeX is 0, VRPx 3 * 4 = 12, VUPz 8 * 4 = 32. The record
    // must therefore begin with these nine floats, without gaps.
    const char* const points[] = {"EyeX", "EyeY", "EyeZ", "VRPx", "VRPy", "VRPz", "VUPx", "VUPy", "VUPz"};
    // The place is the index into the snapshot's matrices, and the loop below counts to 6 on its
    // own.
    const char* const matrices[] = {"WC_DC", "DC_WC", "WC_NPC", "WC_NPCX", "NPC_DC", "NPC_WC"};
    const char* const distances[] = {"VPDist", "fcDist", "bcDist", "WCxmin", "WCxmax", "WCymin", "WCymax"};
    // The lambda runs once, at the first construction. It may capture the local lists by reference
    // because each handler keeps its own copy of its offset, index or field.
    static const DispatchInterface table = [&] {
        std::vector<typelib::MemberHandler> handlers;
        for (std::size_t i = 0; i < std::size(points); ++i)
            handlers.push_back({points[i], K::PropertyGet, floatAt(i * sizeof(float))});
        for (int i = 0; i < 6; ++i)
            handlers.push_back({matrices[i], K::PropertyGet, matrix(i)});
        // Offsets count from vpDist, so WCxmin at place 3 lies 12 bytes after it; the seven floats
        // must follow each other directly.
        for (std::size_t i = 0; i < std::size(distances); ++i)
            handlers.push_back({distances[i], K::PropertyGet, floatAt(offsetof(S, vpDist) + i * sizeof(float))});
        handlers.push_back({"Reverse", K::PropertyGet, flagAt(&S::reverse)});
        handlers.push_back({"parallel", K::PropertyGet, flagAt(&S::parallel)});
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IViewing"), handlers);
    }();
    return table;
}

} // namespace dmconn
