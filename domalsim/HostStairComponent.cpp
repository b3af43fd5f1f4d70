// The fixture's staircases as the stair and window module knows them, by
// their stair handle: the module's figures are the fixture's. The module
// finds this function in the running program by name; each call is
// journaled as the module's.
#include "SimHost.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"

#include "HostRecords.h"
#include "StairRecords.h"

namespace {

using domalsim::Element;
using domalsim::SimHost;

const Element* StairCaseOfStair(int32_t stair)
{
    for (const domalsim::Building& building : SimHost::Current().Model().buildings) {
        for (const domalsim::Story& story : building.stories) {
            const auto stairs = story.elements.constFind(dmconn::StoryStairCases);
            if (stairs == story.elements.constEnd())
                continue;
            for (const Element& stairCase : *stairs) {
                if (stairCase.stair == stair && stair != 0)
                    return &stairCase;
            }
        }
    }
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t DomalSimAusbStairFigures(int32_t stair,
                                                                                  dmconn::StairFiguresRecord* figures)
{
    const Element* stairCase = StairCaseOfStair(stair);
    *figures = {};
    if (stairCase)
        domalsim::StairFigures(*stairCase, figures);
    SimHost::Current().Journal().Module("dmAusb", "TreppeOcxHoleDatenAllg", {stair}, stairCase != nullptr);
    return stairCase != nullptr;
}
