/*
 * Plays the host's part in saving and loading a project: it calls the library's start, building
 * and stop exports and serves the chunk callbacks the library calls in between. A load fills the
 * chunk map from the action's hex texts, and the read callbacks answer from it, also in later
 * passes for single buildings. A save only journals what the library writes and leaves the map
 * alone. The callbacks carry no context of their own, so map and journal are shared state of the
 * file.
 */
#include "ProjectPasses.h"

#include "DmConnLibrary.h"
#include "SlotJournal.h"

#include <QJsonArray>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace domalsim {

namespace {

// Only a name for the start exports; the code here opens no such file, as the contents go through
// the callbacks.
constexpr char kProjectFile[] = "/srv/domal/projekt.dom";

std::map<uint32_t, QByteArray> g_chunks;  // the project's, from the last load
SlotJournal* g_journal = nullptr;

int32_t WriteChunk(uint32_t chunkId, uint32_t length, const void* data)
{
    const QByteArray bytes(static_cast<const char*>(data), qsizetype(length));
    // The id is written in hex without leading zeros, so 255 appears as "ff".
    if (g_journal)
        g_journal->Action(QStringLiteral("writeChunk"),
                          {QString::number(chunkId, 16), QString::fromLatin1(bytes.toHex())}, 1);
    return 1;
}

int32_t ReadChunkLength(uint32_t chunkId, uint32_t* length)
{
    // First half of a read: the caller learns the length here and then asks ReadChunkData for
    // exactly that many bytes.
    const auto found = g_chunks.find(chunkId);
    if (found == g_chunks.end() || !length)
        return 0;
    *length = uint32_t(found->second.size());
    return 1;
}

int32_t ReadChunkData(uint32_t chunkId, uint32_t length, void* buffer)
{
    const auto found = g_chunks.find(chunkId);
    // A partial read is refused: asking for 8 bytes of a 16-byte chunk gives 0 and copies nothing.
    // Only an empty chunk may come with a null buffer.
    if (found == g_chunks.end() || length != uint32_t(found->second.size()) || (length > 0 && !buffer))
        return 0;
    std::memcpy(buffer, found->second.constData(), length);
    return 1;
}

using WriteFunction = int32_t (*)(uint32_t, uint32_t, const void*);
using LengthFunction = int32_t (*)(uint32_t, uint32_t*);
using DataFunction = int32_t (*)(uint32_t, uint32_t, void*);

// The type given here must be the export's true signature, as nothing checks it. Callers test the
// result for null before they use it.
template<class Function>
Function ExportOf(const DmConnLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.Export(name));
}

std::optional<qint64> Load(const QJsonObject& pass, DmConnLibrary& library)
{
    const auto start = ExportOf<int32_t (*)(const char*, int32_t, int32_t, int32_t, int32_t, const uint32_t*)>(
        library, "dqLinkLoadStart");
    const auto building = ExportOf<int32_t (*)(int32_t, int32_t, LengthFunction, DataFunction)>(
        library, "dqLinkLoadBuilding");
    // Tested before the map is cleared, so a library without these exports leaves the chunks of
    // the last load in place.
    if (!start || !building)
        return std::nullopt;
    g_chunks.clear();
    std::vector<uint32_t> ids;
    const QJsonObject chunks = pass.value(QLatin1String("chunks")).toObject();
    for (auto chunk = chunks.begin(); chunk != chunks.end(); ++chunk) {
        bool ok = false;
        const uint32_t id = chunk.key().toUInt(&ok, 16);
        // A key that is no hex number or a value that is no text ends the action before the
        // library hears of the load.
        if (!ok || !chunk.value().isString())
            return std::nullopt;
        g_chunks[id] = QByteArray::fromHex(chunk.value().toString().toLatin1());
        ids.push_back(id);
    }
    const int32_t buildings = pass.value(QLatin1String("buildings")).toInt();
    // The id list is a local of this function, so its pointer is good only until Load returns.
    start(kProjectFile, 0, buildings, 0, int32_t(ids.size()), ids.data());
    return building(0, -1, &ReadChunkLength, &ReadChunkData);
}

std::optional<qint64> Save(const QJsonObject& pass, DmConnLibrary& library)
{
    const auto start = ExportOf<int32_t (*)(const char*, int32_t, int32_t, int32_t, int32_t*)>(library,
                                                                                              "dqLinkSaveStart");
    const auto building = ExportOf<int32_t (*)(int32_t, int32_t, WriteFunction)>(library, "dqLinkSaveBuilding");
    const auto stop = ExportOf<void (*)()>(library, "dqLinkSaveStop");
    if (!start || !building || !stop)
        return std::nullopt;
    int32_t chunkCount = 0;
    // The library writes its chunk count through the last pointer. That count becomes the action's
    // result; the answers of start and building are not used.
    start(kProjectFile, 0, pass.value(QLatin1String("buildings")).toInt(), 0, &chunkCount);
    building(0, 0, &WriteChunk);
    stop();
    return chunkCount;
}

} // namespace

std::optional<qint64> RunProjectPass(const QJsonObject& action, DmConnLibrary& library, SlotJournal& journal)
{
    // Set before any export is called, since WriteChunk can run inside it. The pointer stays after
    // the return, so the journal must outlive later callbacks.
    g_journal = &journal;
    if (action.value(QLatin1String("load")).isObject())
        return Load(action.value(QLatin1String("load")).toObject(), library);
    if (action.value(QLatin1String("save")).isObject())
        return Save(action.value(QLatin1String("save")).toObject(), library);
    if (action.value(QLatin1String("loadBuilding")).isArray()) {
        const QJsonArray args = action.value(QLatin1String("loadBuilding")).toArray();
        const auto building = ExportOf<int32_t (*)(int32_t, int32_t, LengthFunction, DataFunction)>(
            library, "dqLinkLoadBuilding");
        // The chunk map is not touched, so this pass reads what the last load action put there.
        if (!building || args.size() != 2)
            return std::nullopt;
        return building(args.at(0).toInt(), args.at(1).toInt(), &ReadChunkLength, &ReadChunkData);
    }
    if (action.value(QLatin1String("loadStop")).isDouble()) {
        const auto stop = ExportOf<void (*)(int32_t)>(library, "dqLinkLoadStop");
        if (!stop)
            return std::nullopt;
        stop(action.value(QLatin1String("loadStop")).toInt());
        // The export returns nothing; the 1 is the host's own.
        return 1;
    }
    return std::nullopt;
}

} // namespace domalsim
