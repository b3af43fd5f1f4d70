// The fixture's windows as the stair and window module knows them, by window
// key: the construction by field name (a record the library wrote is kept
// whole), the macro record and the basement-window texts. The module finds
// these functions in the running program by name; each call is journaled as
// the module's.
#include "SimHost.h"
#include "HostTextCodec.h"
#include "SlotJournal.h"

#include "OpeningRecords.h"

#include <QHash>

#include <cstring>

namespace {

using dmconn::WindowConstructionField;
using dmconn::WindowConstructionRecord;
using domalsim::Opening;
using domalsim::SimHost;

// Walks buildings, stories, walls and openings and returns the first window with this key. The
// pointer leads into the model itself, so DomalSimAusbSetMakroRecord changes the window through
// it. Null means no such window. Key 0 matches nothing, even if an opening carries it.
Opening* WindowOfKey(int32_t key)
{
    for (domalsim::Building& building : SimHost::Current().Model().buildings) {
        for (domalsim::Story& story : building.stories) {
            for (domalsim::Wall& wall : story.walls) {
                for (Opening& opening : wall.openings) {
                    if (opening.kind == QLatin1String("window") && opening.key == key && key != 0)
                        return &opening;
                }
            }
        }
    }
    return nullptr;
}

void Journal(const char* function, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Module("dmAusb", function, arguments, result);
}

// Whole records as DomalSimAusbSetzeDaten received them, by window key. The static lives from the
// first call to the program's end, and both the write and the read go through this one reference.
QHash<int32_t, WindowConstructionRecord>& WrittenRecords()
{
    static QHash<int32_t, WindowConstructionRecord> records;
    return records;
}

} // namespace

extern "C" {

// A record written earlier wins, else the fields are built from the model's window. The answer
// depends on the model alone: 1 when it has a window of this key.
__attribute__((visibility("default"))) int32_t DomalSimAusbHoleDaten(int32_t key, WindowConstructionRecord* record)
{
    const Opening* window = WindowOfKey(key);
    // Zeroed first, so bytes that no entry of the field table covers still have a defined value,
    // and a key with neither record nor window gives all zeros.
    record->fill(0);
    if (WrittenRecords().contains(key)) {
        *record = WrittenRecords().value(key);
    } else if (window) {
        // Each table entry says where its value goes and in which width. An integer field drops
        // the fraction, so 2.9 is stored as 2.
        for (const WindowConstructionField& field : dmconn::kWindowConstructionFields) {
            const double value = window->construction.value(QString::fromLatin1(field.name));
            if (field.type == WindowConstructionField::Type::Double)
                dmconn::PutConstructionValue(*record, field.offset, value);
            else
                dmconn::PutConstructionValue(*record, field.offset, int32_t(value));
        }
    }
    Journal("FensterOcxHoleDaten", {key}, window != nullptr);
    return window != nullptr;
}

__attribute__((visibility("default"))) int32_t DomalSimAusbSetzeDaten(const WindowConstructionRecord* record,
                                                                       int32_t key)
{
    // Only a key the model knows gets a record. The record is copied by value, so the caller's
    // memory is not needed after the call.
    const bool known = WindowOfKey(key) != nullptr;
    if (known)
        WrittenRecords()[key] = *record;
    // The whole record is journaled, two hex digits to a byte, also when the key is unknown and
    // nothing was kept.
    Journal("FensterOcxSetzeDaten",
            {QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(record->data()), int(record->size())).toHex()),
             key},
            known);
    return known;
}

__attribute__((visibility("default"))) int32_t DomalSimAusbIsMakro(int32_t key)
{
    const Opening* window = WindowOfKey(key);
    const bool macro = window && !window->macro.isEmpty();
    Journal("FensterOcxIsMakro", {key}, macro);
    return macro;
}

// Answers 0 for every key without looking at the model; the journal still shows that the module
// asked.
__attribute__((visibility("default"))) int32_t DomalSimAusbIsTuerMakro(int32_t key)
{
    Journal("FensterOcxIsTuerMakro", {key}, 0);
    return 0;
}

// The size without a buffer, else the bytes into it.
__attribute__((visibility("default"))) int32_t DomalSimAusbGetMakroRecord(int32_t key, int32_t* size, void** buffer)
{
    const Opening* window = WindowOfKey(key);
    const bool known = window && !window->macro.isEmpty();
    if (known) {
        // The caller asks twice: first with a null buffer for the size, then with memory of that
        // size. With a macro of 12 bytes and a size of 8 nothing is copied, but the size still
        // comes back as 12.
        if (buffer && *size >= window->macro.size())
            std::memcpy(*buffer, window->macro.constData(), std::size_t(window->macro.size()));
        *size = int32_t(window->macro.size());
    }
    Journal("FensterOcxGetMakroRecord", {key, buffer != nullptr}, known);
    return known;
}

__attribute__((visibility("default"))) int32_t DomalSimAusbSetMakroRecord(int32_t key, int32_t size, const void* bytes,
                                                                           int32_t preserveSize)
{
    Opening* window = WindowOfKey(key);
    // The bytes are copied into the model, where the next DomalSimAusbGetMakroRecord finds them. A
    // record of size 0 makes DomalSimAusbIsMakro answer 0 again. preserveSize is only journaled.
    if (window)
        window->macro = QByteArray(static_cast<const char*>(bytes), size);
    Journal("FensterOcxSetMakroRecord",
            {key, size, QString::fromLatin1(QByteArray(static_cast<const char*>(bytes), size).toHex()), preserveSize},
            window != nullptr);
    return window != nullptr;
}

__attribute__((visibility("default"))) int32_t DomalSimAusbIsSchoeck(int32_t key)
{
    const Opening* window = WindowOfKey(key);
    const bool basement = window && !window->basement.isEmpty();
    Journal("FensterOcxIsSchoeck", {key}, basement);
    return basement;
}

// A text of the basement window by its name ("FensterLogName" ...), cut to
// the capacity.
__attribute__((visibility("default"))) int32_t DomalSimAusbBasementText(const char* name, int32_t key,
                                                                         int32_t* capacity, char* text)
{
    const Opening* window = WindowOfKey(key);
    const QString entry = QString::fromLatin1(name);
    const bool known = window && window->basement.contains(entry) && *capacity > 0;
    if (known) {
        // The capacity counts the terminating null, so a capacity of 5 leaves four bytes of text.
        // The cut is made in encoded bytes, not in characters.
        const QByteArray value = domalsim::EncodeHostText(window->basement.value(entry)).left(*capacity - 1);
        // One byte more than the size is copied: the null that QByteArray keeps behind its data.
        std::memcpy(text, value.constData(), std::size_t(value.size()) + 1);
    }
    // The journaled function name is joined from the prefix and the text's name: "FensterLogName"
    // gives "FensterOcxGetSchoeckFensterLogName".
    Journal((QByteArrayLiteral("FensterOcxGetSchoeck") + name).constData(), {key, *capacity}, known);
    return known;
}
}
