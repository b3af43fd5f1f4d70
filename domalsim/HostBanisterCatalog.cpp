// The banister catalogue of the stand-in's fixture, for its stair and window
// module: the module finds this function in the running program by name.
#include "SimHost.h"
#include "HostTextCodec.h"
#include "SlotJournal.h"

#include <QJsonArray>

#include <cstring>

extern "C" {

// The module's origin text: the size it needs (terminator included) without
// a buffer, else the text into a buffer of *size bytes.
__attribute__((visibility("default"))) int32_t DomalSimOriginInfo(int32_t origin, int32_t* kind, int32_t* size,
                                                                  char* text)
{
    using domalsim::SimHost;
    const QByteArray name = domalsim::EncodeHostText(SimHost::Current().Model().banisterCatalog.value(origin));
    const bool known = SimHost::Current().Model().banisterCatalog.contains(origin);
    const int32_t given = *size;
    bool written = false;
    if (known) {
        *kind = 1;
        if (!text) {
            *size = int32_t(name.size()) + 1;
        } else if (given > name.size()) {
            std::memcpy(text, name.constData(), std::size_t(name.size()) + 1);
            written = true;
        }
    }
    SimHost::Current().Journal().Module("dmAusb", "VarGelGetOriginInfo", {origin, text != nullptr, given},
                                        known && (!text || written));
    return known && (!text || written);
}
}
