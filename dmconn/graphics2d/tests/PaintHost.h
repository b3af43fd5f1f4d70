#pragma once
// The little of the host that drawing and export ask: element indexes of
// host handles, a view's transform, the print settings and redraws. Elements
// are taken from the library's table for connection kConnection and given
// back at the end.
#include "ElementGeometry.h"
#include "FeedbackDrawing.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "SettingsRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace dmconn::testing {

struct PaintHostState {
    ViewTransform view{1.0f, -1.0f, 0.0f, 0.0f};
    int32_t greyColor = 0;
    bool viewKnown = true;
    std::vector<uint32_t> redrawn;
};
inline PaintHostState* g_paint = nullptr;

namespace paint_slots {
constexpr uint32_t kFirstHandle = 1000;
inline int32_t IndexOf(uint32_t handle, uint32_t* out)
{
    if (handle < kFirstHandle)
        return 0;
    out[1] = handle - kFirstHandle;
    return 1;
}
inline void Redraw(uint32_t handle) { g_paint->redrawn.push_back(handle); }
inline int32_t ViewOf(int32_t, HostViewRecord* record)
{
    if (!g_paint->viewKnown)
        return 0;
    record->transform = &g_paint->view;
    return 1;
}
inline int32_t PrintSettings(PrintSettingsRecord* record)
{
    *record = PrintSettingsRecord{};
    record->greyColor = g_paint->greyColor;
    return 1;
}
} // namespace paint_slots

class PaintHostTest : public ::testing::Test {
protected:
    static constexpr int32_t kConnection = 77;

    void SetUp() override
    {
        g_paint = &m_state;
        m_primitive[primitive_slot::kIndexOf] = reinterpret_cast<HostFunction>(&paint_slots::IndexOf);
        m_primitive[primitive_slot::kRedraw] = reinterpret_cast<HostFunction>(&paint_slots::Redraw);
        m_utility[0] = reinterpret_cast<HostFunction>(&paint_slots::ViewOf);
        m_settings[0] = reinterpret_cast<HostFunction>(&paint_slots::PrintSettings);
        HostCallbackTables tables;
        tables.tables[HostPrimitiveCallbacks] = m_primitive.data();
        tables.tables[HostUtilityCallbacks] = m_utility.data();
        tables.tables[HostSettingsCallbacks] = m_settings.data();
        SetHostTables(tables);
    }

    void TearDown() override
    {
        for (int32_t index : m_elements)
            ElementTable().Free(index);
        SetHostTables(HostCallbackTables{});
        g_paint = nullptr;
    }

    // A visible element of the table with the data's fields; its host handle
    // is kFirstHandle + index. A tool element (not in the plan) keeps story -1.
    int32_t AddElement(const GraphicElementData& data, bool placed = true)
    {
        const int32_t index = ElementTable().Alloc(kConnection, nullptr);
        GraphicElementRecord* record = ElementTable().Record(index);
        record->elementData = data;
        if (placed) {
            record->descriptor.story = 0;
            record->hostHandle = paint_slots::kFirstHandle + uint32_t(index);
        }
        m_elements.push_back(index);
        return index;
    }

    PaintHostState m_state;
    std::array<HostFunction, 16> m_primitive{};
    std::array<HostFunction, 16> m_utility{};
    std::array<HostFunction, 8> m_settings{};
    std::vector<int32_t> m_elements;
};

// Element data of a kind with the painter's defaults: visible, copied drawing, black.
inline GraphicElementData ElementOf(uint16_t kind)
{
    GraphicElementData data{};
    data.kind = kind;
    data.flags = kFlagVisible;
    data.drawMode = kDrawModeCopy;
    data.fillStyle = 1;
    data.borderStyle = 1;
    return data;
}

// Owned points of a polygon.
inline void SetPoints(GraphicElementData* data, std::initializer_list<float> xy)
{
    data->bufferSize = uint32_t(xy.size() / 2);
    data->buffer = std::malloc(xy.size() * sizeof(float));
    std::memcpy(data->buffer, std::data(xy), xy.size() * sizeof(float));
}

} // namespace dmconn::testing
