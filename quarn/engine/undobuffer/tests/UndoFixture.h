#pragma once

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "host/tests/FakeEngineRoles.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternList.h"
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

// The edits as the document records them: undo records go to a real undo
// buffer.
class BufferEditRecorder : public FakeEditRecorder
{
public:
    void ClearUndoBuffer() override
    {
        if (buffer)
            buffer->RemoveAll();
    }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override { buffer->AddHead(std::move(record)); }
    void RestoreUndoBuffer() override { buffer->Restore(false); }

    CUndoBuffer* buffer = nullptr;
};

// Pattern uses go to a real pattern list, as the document counts them.
class PatternListUsage : public FakeProjectLists
{
public:
    void ChangePatternUsage(int32_t patternId, int32_t delta) override
    {
        if (delta > 0)
            patternList->AddUse(patternId);
        else
            patternList->ReleaseUse(patternId);
    }

    CPatternList* patternList = nullptr;
};

// The roles as the undo buffer's records change the document: their edits go
// to the real undo buffer and their pattern uses to the real pattern list.
struct UndoRoles : FakeEngineRoles
{
    BufferEditRecorder edits;
    PatternListUsage lists;
};

// An area list, a pattern list and the undo buffer over them. Laying shows
// textures, and each laying reports the number of the area it lays.
class UndoFixture : public testing::Test
{
protected:
    UndoFixture()
    {
        host.edits.buffer = &buffer;
        host.lists.patternList = &patterns;
        host.settings.settings[{"Settings", "Color"}] = "1";
        platform::InstallStringTable(&strings);
    }
    ~UndoFixture() override
    {
        platform::InstallStringTable(nullptr);
        host.edits.buffer = nullptr;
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

    std::vector<CTileArea*> Chain()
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
        for (const QString& text : host.status.statusTexts)
            if (text != QStringLiteral("ready"))
                numbers.push_back(text.toInt());
        host.status.statusTexts.clear();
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
    UndoRoles host;
    FakeAreaListDocument document;
    CPatternList patterns{host};
    CTileAreaList list{host, document};
    CUndoBuffer buffer{list, patterns};
};

// A catalogue tile of the size, told apart by its catalogue id.
using tile_test::MakeTile;
