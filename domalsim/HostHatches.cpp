// The hatches of the stand-in's fixture, for its hatch module: the module
// finds these two functions in the running program by name.
#include "SimHost.h"
#include "HostTextCodec.h"

#include <QByteArray>

#include <cstring>

extern "C" {

// The text of a hatch id (16 bytes); null for an unknown id.
__attribute__((visibility("default"))) const char* DomalSimHatchText(const uint8_t* id)
{
    const QByteArray wanted(reinterpret_cast<const char*>(id), 16);
    for (const domalsim::Hatch& hatch : domalsim::SimHost::Current().Model().hatches) {
        if (hatch.id == wanted)
            return domalsim::SimHost::Current().Keep(hatch.text);
    }
    return nullptr;
}

// The id of a hatch text into id (16 bytes); false for an unknown text.
__attribute__((visibility("default"))) bool DomalSimHatchId(const char* text, uint8_t* id)
{
    for (const domalsim::Hatch& hatch : domalsim::SimHost::Current().Model().hatches) {
        if (text && hatch.text == domalsim::DecodeHostText(text)) {
            std::memcpy(id, hatch.id.constData(), 16);
            return true;
        }
    }
    return false;
}

// The index-th hatch of the fixture (from 0): its text as name, its group
// and id (16 bytes); false past the last.
__attribute__((visibility("default"))) bool DomalSimHatchEntry(int32_t index, const char** name, const char** group,
                                                               uint8_t* id)
{
    const QList<domalsim::Hatch>& hatches = domalsim::SimHost::Current().Model().hatches;
    if (index < 0 || index >= hatches.size())
        return false;
    const domalsim::Hatch& hatch = hatches[index];
    *name = domalsim::SimHost::Current().Keep(hatch.text);
    *group = domalsim::SimHost::Current().Keep(hatch.group);
    std::memcpy(id, hatch.id.constData(), 16);
    return true;
}
}
