/*
 * Carries macro data between client files and the host's project while a save or load pass runs.
 * Begin fills one shared context, the per-building call adds the host's callbacks, the client
 * event fires, and clients answer from inside it by handing over or fetching chunks through those
 * callbacks. End clears the context, so a chunk request outside a pass finds no callback and is
 * refused. A second shared list, rebuilt at each load, records the project's chunk ids; what no
 * client fetched is copied aside after the last building and written out again at later saves.
 */
#include "MacroChunks.h"

#include "ClientConnections.h"
#include "DomalDispids.h"
#include "LibraryMessages.h"
#include "MacroRegistry.h"
#include "ModelWrappers.h"
#include "HostText.h"

#include "files/Paths.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr int32_t kBuildingKind = 2;
constexpr char kProgId[] = "Domal.Application.1 macro automation lnk";
// The text has 40 characters plus the terminator, so a buffer of 41 takes it whole.
static_assert(sizeof(kProgId) == 41);

// State of the running pass, reset as a whole at both its start and its end. The callbacks stay
// null until the first per-building call, and a null callback is what makes the chunk functions
// refuse.
struct TransferContext {
    const char* fileName = nullptr;  // the host's text, valid during the pass
    int32_t autoSave = 0;
    // Of its own: an autosave does not make a save look like a partial load.
    int32_t onlySomeBuildings = 0;
    int32_t buildings = 0;
    int32_t buildingsRemaining = 0;
    int32_t reserved = 0;
    HostWriteChunk writeChunk = nullptr;
    HostReadChunkLength readLength = nullptr;
    HostReadChunkData readData = nullptr;
    int32_t building = 0;
    int32_t buildingNumber = 0;
    // What is left of the sum that clients announced at SaveStart. It is one pool for all clients,
    // not an allowance per client.
    int32_t chunksAllowed = 0;
};

// One entry per chunk id the host listed at the load. It ends either read by a client or kept,
// with its bytes in a temporary file or in memory.
struct UnclaimedChunk {
    uint32_t chunkId = 0;
    bool read = false;
    QString tempFile;  // empty until kept
    // Kept here when its temporary file could not be written.
    std::optional<QByteArray> inMemory;

    // Tests for presence and not for length, so an empty chunk held in memory counts as kept.
    bool Kept() const { return !tempFile.isEmpty() || inMemory.has_value(); }
};

TransferContext g_context;
std::vector<UnclaimedChunk> g_unclaimed;

int32_t KeptChunkCount()
{
    return int32_t(std::count_if(g_unclaimed.begin(), g_unclaimed.end(), [](const auto& c) { return c.Kept(); }));
}

// Building 0 gives an empty reference; the event still fires with it.
Ref<DispatchObject> BuildingObject(int32_t building)
{
    return building != 0 ? FindOrCreateWrapper(building, kBuildingKind) : Ref<DispatchObject>();
}

Variant FileNameVariant()
{
    return Variant(FromHostText(g_context.fileName));
}

// A descriptor of a regular file, never through a link; -1 otherwise.
// Opened through the file layer's one gate, so that nothing else (a device,
// a pipe, a link made meanwhile) is ever opened, not even for an instant.
int OpenChunkFile(const QString& path)
{
    const std::optional<QByteArray> name = platform::FileSystemBytes(path);
    if (!name)
        return -1;
    platform::RegularFile file(*name, platform::LinkRule::Refuse);
    return file.Release();
}

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    const int fd = OpenChunkFile(path);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // The QFile takes over the descriptor only when the open succeeds, so on failure it is
        // closed here.
        close(fd);
        return std::nullopt;
    }
    return file.readAll();
}

// A new 0600 file "dm…" in the temporary folder holding the bytes; empty
// when it cannot be written.
QString WriteTemporaryFile(const QByteArray& bytes)
{
    // mkstemp replaces the X characters in place, so from then on this array holds the real file
    // name, which the unlink and the returned path rely on.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/dmXXXXXX"));
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    QFile file;
    // The flush belongs to the test because QFile buffers: a full disk may show up there and not
    // in write().
    const bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                         file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        unlink(pattern.constData());
        return {};
    }
    return QFile::decodeName(pattern);
}

// Asks for the length first, then has the host fill a buffer of exactly that size. A zero from
// either call means failure and gives no value, which differs from a chunk of length 0, returned
// as an empty array.
std::optional<QByteArray> ReadChunkFromHost(uint32_t chunkId)
{
    uint32_t length = 0;
    if (!g_context.readLength || !g_context.readData || g_context.readLength(chunkId, &length) == 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(length), '\0');
    if (g_context.readData(chunkId, length, bytes.data()) == 0)
        return std::nullopt;
    return bytes;
}

// After the last building: what no client read is kept for the next saves.
void KeepUnclaimedChunks()
{
    for (UnclaimedChunk& chunk : g_unclaimed) {
        // The pass can come here more than once, since the remaining count stays at or below zero
        // after the last building. Skipping kept chunks avoids a second temporary file for the
        // same data.
        if (chunk.read || chunk.Kept())
            continue;
        TraceLine(QString::asprintf("ChunkID %x not used by any macro", chunk.chunkId));
        const std::optional<QByteArray> bytes = ReadChunkFromHost(chunk.chunkId);
        if (!bytes)
            continue;
        chunk.tempFile = WriteTemporaryFile(*bytes);
        if (chunk.tempFile.isEmpty())
            chunk.inMemory = *bytes;
        else
            TraceLine(QStringLiteral("Saving it to temp file %1").arg(chunk.tempFile));
    }
}

// Needs a non-null write callback, which the caller checks. It calls the host directly and so
// leaves chunksAllowed alone: kept chunks were added to the total on top of the clients'
// announcements.
void WriteBackUnclaimedChunks()
{
    for (const UnclaimedChunk& chunk : g_unclaimed) {
        if (!chunk.Kept())
            continue;
        // A kept file that cannot be read any more is not written back.
        const std::optional<QByteArray> bytes = chunk.inMemory ? chunk.inMemory : ReadWholeFile(chunk.tempFile);
        if (!bytes)
            continue;
        TraceLine(QString::asprintf("Unhandled chunk %x copied back into project", chunk.chunkId));
        g_context.writeChunk(chunk.chunkId, uint32_t(bytes->size()), bytes->constData());
    }
}

} // namespace

// Works out how many chunks the host should expect. If three clients announce 2, -1 and 3 and one
// chunk is kept, chunksAllowed becomes 0 + 2 + 0 + 3 = 5 and the host is told 6.
void BeginProjectSave(const char* fileName, int32_t autoSave, int32_t buildings, int32_t reserved,
                      int32_t* chunkCount)
{
    g_context = {};
    g_context.fileName = fileName;
    g_context.autoSave = autoSave;
    g_context.buildings = buildings;
    g_context.reserved = reserved;
    TraceLine(QString::asprintf("Before SaveStart event: %d chunks", g_context.chunksAllowed));
    // Fired client by client because each needs its own by-reference answer. It starts at 0, so a
    // client that leaves it alone announces nothing.
    for (int32_t index = ClientConnections().NextLive(-1); index != -1; index = ClientConnections().NextLive(index)) {
        Variant announced(int32_t(0));
        ClientConnections().FireToClient(index, dispid::DomalEvents::SaveStart,
                                         {FileNameVariant(), Variant(buildings), Variant(autoSave != 0),
                                          Variant::ByRef(&announced)});
        // A negative announcement takes nothing away from the others.
        g_context.chunksAllowed += std::max(announced.AsI4(), 0);
    }
    const int32_t kept = KeptChunkCount();
    TraceLine(QString::asprintf("After SaveStart event: %d chunks (+ %d unknown chunks)", g_context.chunksAllowed,
                                kept));
    if (chunkCount)
        *chunkCount = g_context.chunksAllowed + kept;
}

void SaveProjectBuilding(int32_t building, int32_t number, HostWriteChunk writeChunk)
{
    g_context.building = building;
    g_context.buildingNumber = number;
    g_context.writeChunk = writeChunk;
    TraceLine(QString::asprintf("dqLinkSaveBuilding: building = %d", building));
    // The kept chunks go out in the call for building 0, ahead of the clients' own.
    if (building == 0 && writeChunk)
        WriteBackUnclaimedChunks();
    const Ref<DispatchObject> object = BuildingObject(building);
    ClientConnections().FireToLiveClients(dispid::DomalEvents::SaveBuilding, {Variant(number), Variant(object)});
}

// Drops the write callback with the rest of the context. The kept chunks stay, so the next save
// writes them again.
void EndProjectSave()
{
    TraceLine(QStringLiteral("SaveStop"));
    g_context = {};
}

void BeginProjectLoad(const char* fileName, int32_t onlySomeBuildings, int32_t buildings, int32_t reserved,
                      int32_t chunkCount, const uint32_t* chunkIds)
{
    // A null id list or a negative count is treated as a project without chunks.
    const int32_t count = chunkIds ? std::max(chunkCount, 0) : 0;
    // Macros are started before LoadStart fires, so a client that has connected by then hears the
    // whole load.
    for (int32_t i = 0; i < count; ++i)
        StartMacroForChunk(chunkIds[i]);
    g_context = {};
    g_context.fileName = fileName;
    g_context.onlySomeBuildings = onlySomeBuildings;
    g_context.buildings = buildings;
    g_context.buildingsRemaining = buildings;
    g_context.reserved = reserved;
    // Must come before the list is refilled: chunks kept from the previous project would otherwise
    // be written into this one, and their temporary files would stay behind.
    ForgetUnclaimedChunks();
    for (int32_t i = 0; i < count; ++i)
        g_unclaimed.push_back({chunkIds[i], false, {}, std::nullopt});
    ClientConnections().FireToLiveClients(dispid::DomalEvents::LoadStart, {});
}

// The callbacks are stored before the event because clients fetch their chunks while handling it;
// unread chunks are gathered after it, when clients have had their chance.
void LoadProjectBuilding(int32_t building, int32_t number, HostReadChunkLength readLength, HostReadChunkData readData)
{
    g_context.building = building;
    g_context.buildingNumber = number;
    g_context.readLength = readLength;
    g_context.readData = readData;
    const Ref<DispatchObject> object = BuildingObject(building);
    ClientConnections().FireToLiveClients(dispid::DomalEvents::LoadBuilding, {Variant(object), Variant(number)});
    // A call with a negative number does not count as a building. With 2 buildings, numbers 0 and
    // 1 take the count from 2 to 0, and the second call keeps the unread chunks.
    if (number >= 0)
        --g_context.buildingsRemaining;
    if (g_context.buildingsRemaining <= 0)
        KeepUnclaimedChunks();
}

void EndProjectLoad(int32_t success)
{
    // Cleared before the event, so a client handling LoadComplete can no longer read chunks and
    // gets no file name.
    g_context = {};
    ClientConnections().FireToLiveClients(dispid::DomalEvents::LoadComplete, {Variant(success != 0)});
}

void ForgetUnclaimedChunks()
{
    for (const UnclaimedChunk& chunk : g_unclaimed) {
        if (!chunk.tempFile.isEmpty())
            QFile::remove(chunk.tempFile);
    }
    g_unclaimed.clear();
}

// The file is opened before the pass is checked, so a missing file is reported as FileNotFound
// even when no save is running.
ChunkFileResult WriteChunkFromFile(uint32_t chunkId, const QString& fileName)
{
    const int fd = OpenChunkFile(fileName);
    if (fd < 0)
        return ChunkFileResult::FileNotFound;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return ChunkFileResult::FileNotFound;
    }
    if (!g_context.writeChunk)
        return ChunkFileResult::Refused;
    if (g_context.chunksAllowed <= 0) {
        TraceLine(QStringLiteral("Out of allocated chunks, cannot accept WriteChunk command"));
        return ChunkFileResult::Refused;
    }
    const qint64 size = file.size();
    // The host reads straight from the mapping, which lasts until the QFile goes at return. An
    // empty file cannot be mapped and goes out as a null pointer with length 0.
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return ChunkFileResult::FileNotFound;
    // Taken off before the host is asked, so a chunk the host turns down uses up one as well.
    --g_context.chunksAllowed;
    TraceLine(QString::asprintf("Wrote chunk %x, %d chunks left to write", chunkId, g_context.chunksAllowed));
    return g_context.writeChunk(chunkId, uint32_t(size), bytes) != 0 ? ChunkFileResult::Done
                                                                      : ChunkFileResult::Refused;
}

ChunkFileResult ReadChunkIntoFile(uint32_t chunkId, const QString& fileName)
{
    uint32_t length = 0;
    if (!g_context.readLength || !g_context.readData || g_context.readLength(chunkId, &length) == 0)
        return ChunkFileResult::Refused;
    const std::optional<QByteArray> name = platform::FileSystemBytes(fileName);
    const int fd = name ? platform::OpenRegularFileToWrite(*name) : -1;
    if (fd < 0)
        return ChunkFileResult::FileNotCreated;
    QFile file;
    // Opened for reading too, because a shared writable mapping needs a descriptor with both
    // rights.
    if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return ChunkFileResult::FileNotCreated;
    }
    for (UnclaimedChunk& chunk : g_unclaimed) {
        if (chunk.chunkId == chunkId) {
            // Tells KeepUnclaimedChunks to pass over this chunk.
            chunk.read = true;
            break;
        }
    }
    // An empty chunk is an empty file.
    if (length == 0)
        return ChunkFileResult::Done;
    // The file gets its full length first, since the host writes into the mapping and a mapping
    // cannot make a file grow.
    uchar* bytes = file.resize(qint64(length)) ? file.map(0, qint64(length)) : nullptr;
    if (!bytes)
        return ChunkFileResult::FileNotCreated;
    return g_context.readData(chunkId, length, bytes) != 0 ? ChunkFileResult::Done : ChunkFileResult::Refused;
}

const char* TransferFileName() { return g_context.fileName; }

bool OnlySomeBuildingsLoading() { return g_context.onlySomeBuildings != 0; }

void CopyProgId(char* buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return;
    // strncpy adds no terminator when the text fills the buffer, hence the next line. With size 6
    // it copies "Domal." and the last byte is then overwritten, leaving "Domal".
    std::strncpy(buffer, kProgId, size_t(size));
    buffer[size - 1] = '\0';
}

} // namespace dmconn
