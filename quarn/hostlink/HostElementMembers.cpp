/*
 * Maps a construction type to the dispatch ids under which a storey keeps such elements, so that
 * callers can walk and read different kinds with the same code. The tables are function statics,
 * so a returned pointer stays valid while the program runs and is not the caller's to free. Where
 * a kind has no single height member, DISPID_UNKNOWN stands in that field.
 */
#include "HostElementMembers.h"

#include "hostside/CDomalSideRecord.h"

#include "DomalDispids.h"

namespace dispid = dmconn::dispid;

const ElementMembers* MembersOf(int32_t constructionType)
{
    static const ElementMembers kRooms{dispid::IStory::Rooms,
                                       {dispid::IRoomCollection::Count, dispid::IRoomCollection::Item},
                                       dispid::IRoom::id, dispid::IStory::FindRoom, platform::DISPID_UNKNOWN};
    // No height id: a wall's height comes from its segments, so GetElementInfo must branch off for
    // walls before it uses this field.
    static const ElementMembers kWalls{dispid::IStory::Walls,
                                       {dispid::IWallCollection::Count, dispid::IWallCollection::Item},
                                       dispid::IWall::id, dispid::IStory::FindWall, platform::DISPID_UNKNOWN};
    static const ElementMembers kBeams{
        dispid::IStory::UnterUeberzuege,
        {dispid::IUnterUeberzugCollection::Count, dispid::IUnterUeberzugCollection::Item},
        dispid::IUnterUeberzug::id, dispid::IStory::FindUnterUeberzug, dispid::IUnterUeberzug::height};
    static const ElementMembers kSupports{dispid::IStory::Supports,
                                          {dispid::ISupportCollection::Count, dispid::ISupportCollection::Item},
                                          dispid::ISupport::id, dispid::IStory::FindSupport, dispid::ISupport::height};
    static const ElementMembers kChimneys{dispid::IStory::Chimneys,
                                          {dispid::IChimneyCollection::Count, dispid::IChimneyCollection::Item},
                                          dispid::IChimney::id, dispid::IStory::FindChimney, dispid::IChimney::height};
    switch (constructionType) {
    // Floor and ceiling both belong to a room, so either type finds the same room by the same id.
    case actFloor:
    case actCeiling:
        return &kRooms;
    case actWall:
        return &kWalls;
    case actUnterzug:
        return &kBeams;
    case actSupport:
        return &kSupports;
    case actChimney:
        return &kChimneys;
    // Callers that pass a type from elsewhere must test for this null before using the members.
    default:
        return nullptr;
    }
}
