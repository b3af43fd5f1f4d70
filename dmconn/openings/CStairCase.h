#pragma once
// A staircase of a story: detached between the application's NewStairCase
// (or a spiral stair construction's CreateStairCase) and the story's
// PlaceStairCase, or bound to a host staircase. Only a detached staircase
// takes puts: the host keeps a placed staircase's input points to itself.
// Its figures come from the host's stair component.
#include "CModelObject.h"
#include "StairRecords.h"
#include "StoryPlacement.h"

namespace dmconn {

class CStairCase final : public CModelObject<StairCaseRecord, StairCaseInfoRecord>, public IStoryPlaceable {
public:
    CStairCase();

    // A detached staircase, its record all zero.
    void InitNew();
    // The stair type of a detached staircase.
    void SetType(int32_t type);
    // A staircase of a spiral stair construction: the component's stair
    // and the origin of its points, which the placing hands to the host.
    void SetConstruction(int32_t stair, float originX, float originY);
    // Places a detached staircase on the story; its record goes whatever the
    // host answers (a refused staircase is neither detached nor placed).
    bool Place(int32_t story, bool withDialog);
    bool PlaceOnStory(const StoryPlacement& placement) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 255, -1};
    static constexpr int kPlaceSlot = 249;
    static constexpr int kPlaceSpiralSlot = 251;
    static constexpr int kDeleteSlot = 252;
    static constexpr int kEditSlot = 253;
    static constexpr int kMoveSlot = 254;
    static constexpr int kSetTextureSlot = 256;
    static constexpr int kGetTextureSlot = 257;
    static constexpr int kFloorAreaSlot = 259;
    static constexpr int kFloorPolygonSlot = 260;
    static constexpr int kFloorPolygon3DSlot = 261;
    static constexpr int kHostFiguresSlot = 262;

    static const platform::DispatchInterface& Members();
    platform::HRESULT MayPut() const override;
    static platform::DispatchHandler FigureGetter(float StairFiguresRecord::*figure);

    // The host's information on a placed staircase; zero when it gives none.
    bool ReadInfo(StairCaseInfoRecord* info) const;
    StairFiguresRecord ReadFigures() const;

    platform::HRESULT Edit(platform::DispatchCall& call);
    platform::HRESULT GetPolygonWendelConstruction(platform::DispatchCall& call);
    platform::HRESULT FloorArea(platform::DispatchCall& call);
    platform::HRESULT FloorPolygon(platform::DispatchCall& call);
    platform::HRESULT FloorPolygon3D(platform::DispatchCall& call);
    platform::HRESULT Move(platform::DispatchCall& call);
    platform::HRESULT GetName(platform::DispatchCall& call);
    platform::HRESULT SetName(platform::DispatchCall& call);
    platform::HRESULT GetStepLength(platform::DispatchCall& call);
    platform::HRESULT GetStepLengthSum(platform::DispatchCall& call);

    int32_t m_constructionStair = 0;
    float m_origin[2] = {0, 0};
};

} // namespace dmconn
