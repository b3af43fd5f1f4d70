// The fixture's roof constructions as the roof module knows them, by their
// data reference: the module's timber lists are the fixture roofs' timber.
// The module finds this function in the running program by name.
#include "HostTextCodec.h"
#include "SimHost.h"

#include "HostRecords.h"
#include "RoofRecords.h"

#include <algorithm>
#include <cstring>

namespace {

const domalsim::Element* RoofOfConstruction(int32_t reference)
{
    for (const domalsim::Building& building : domalsim::SimHost::Current().Model().buildings) {
        for (const domalsim::Story& story : building.stories) {
            const auto roofs = story.elements.constFind(dmconn::StoryRoofs);
            if (roofs == story.elements.constEnd())
                continue;
            for (const domalsim::Element& roof : *roofs) {
                if (roof.construction == reference && reference != 0)
                    return &roof;
            }
        }
    }
    return nullptr;
}

} // namespace

// Entry index (from 0) of the timber list of a data reference: 0 past its end.
extern "C" __attribute__((visibility("default"))) int32_t DomalSimDachTimber(int32_t reference, int32_t index,
                                                                            dmconn::TimberEntry* entry)
{
    const domalsim::Element* roof = RoofOfConstruction(reference);
    if (!roof || index < 0 || index >= roof->timber.size())
        return 0;
    const domalsim::RoofTimber& timber = roof->timber[index];
    *entry = {timber.type, timber.number, timber.width, timber.height, timber.length, {}};
    const QByteArray name = domalsim::EncodeHostText(timber.name);
    // The name stays NUL-terminated.
    std::memcpy(entry->kindName, name.constData(), std::min<std::size_t>(name.size(), sizeof entry->kindName - 1));
    return 1;
}
