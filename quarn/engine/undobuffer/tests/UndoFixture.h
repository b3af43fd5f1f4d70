#pragma once

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternList.h"
#include "testing/FakeEngineHost.h"
#include "tile/CAreaTile.h"
#include "tile/tests/CatalogueTestTile.h"
#include "undo/CUndoRecord.h"
#include "undobuffer/CUndoBuffer.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

// The engine's seam as the document wires it: undo records go to a real
// undo buffer, pattern uses to a real pattern list.
class UndoHost : public FakeEngineHost
{
public:
    void ClearUndoBuffer() override
    {
        if (buffer)
            buffer->RemoveAll();
    }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override { buffer->AddHead(std::move(record)); }
    void RestoreUndoBuffer() override { buffer->Restore(false); }
    void ChangePatternUsage(int32_t patternId, int32_t delta) override
    {
        if (delta > 0)
            patternList->AddUse(patternId);
        else
            patternList->ReleaseUse(patternId);
    }

    CUndoBuffer* buffer = nullptr;
    CPatternList* patternList = nullptr;
};

// An area list, a pattern list and the undo buffer over them. Laying shows
// textures, and each laying reports the number of the area it lays.
class UndoFixture : public testing::Test
{
protected:
    UndoFixture()
    {
        host.buffer = &buffer;
        host.patternList = &patterns;
        host.settings[{"Settings", "Color"}] = "1";
        platform::InstallStringTable(&strings);
    }
    ~UndoFixture() override
    {
        platform::InstallStringTable(nullptr);
        host.buffer = nullptr;
    }

    // A square polygon area on top of the list, not selected. It counts as
    // laid (without tiles), so a laying of it shows in Layings().
    CPolygonTileArea* AddSquare(int32_t left, int32_t top, int32_t size)
    {
        auto* area = new CPolygonTileArea(host);
        for (const QPoint v : {QPoint(left, top), QPoint(left + size, top), QPoint(left + size, top + size),
                               QPoint(left, top + size)})
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        area->wallRefPoint = QPoint(left + 1, top + 1);
        area->isTiled = true;
        list.Add(area, false, false);
        return area;
    }

    std::vector<CTileArea*> Chain() const
    {
        std::vector<CTileArea*> chain;
        for (CTileArea* area = list.firstArea; area; area = area->nextArea)
            chain.push_back(area);
        return chain;
    }

    // The numbers of the areas laid since the last call, in laying order.
    std::vector<int32_t> Layings()
    {
        std::vector<int32_t> numbers;
        for (const QString& text : host.statusTexts)
            if (text != QStringLiteral("ready"))
                numbers.push_back(text.toInt());
        host.statusTexts.clear();
        return numbers;
    }

    std::shared_ptr<CUndoRecord> NewRecord(CTileArea* area, uint32_t flags)
    {
        auto record = std::make_shared<CUndoRecord>();
        record->categories = CUndoRecord::UNDO_AREA;
        record->areaFlags = flags;
        record->area = area;
        return record;
    }

    static constexpr std::array<platform::StringTable::Entry, 1> kStrings{{{209, "%1"}}};
    platform::StringTable strings{kStrings};
    UndoHost host;
    FakeAreaListDocument document;
    CPatternList patterns{host};
    CTileAreaList list{host, document};
    CUndoBuffer buffer{list, patterns};
};

// A catalogue tile of the size, told apart by its catalogue id.
using tile_test::MakeTile;
