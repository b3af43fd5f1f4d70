#pragma once
// Macro data in the host's project files. The host offers each macro's data
// as a chunk (a 32-bit id and a byte block) while it saves and loads a
// project; clients hand a chunk over in a file of theirs during SaveBuilding
// and receive one into a file during LoadBuilding. Chunks that no client
// reads at a load are kept (in temporary files, else in memory) and written
// back at every later save, until the next load. Host thread only.
#include <QString>

#include <cstdint>

namespace dmconn {

using HostWriteChunk = int32_t (*)(uint32_t chunkId, uint32_t length, const void* data);
using HostReadChunkLength = int32_t (*)(uint32_t chunkId, uint32_t* length);
using HostReadChunkData = int32_t (*)(uint32_t chunkId, uint32_t length, void* buffer);

// The host's passes; see the exports.
void BeginProjectSave(const char* fileName, int32_t autoSave, int32_t buildings, int32_t reserved,
                      int32_t* chunkCount);
void SaveProjectBuilding(int32_t building, int32_t number, HostWriteChunk writeChunk);
void EndProjectSave();
void BeginProjectLoad(const char* fileName, int32_t onlySomeBuildings, int32_t buildings, int32_t reserved,
                      int32_t chunkCount, const uint32_t* chunkIds);
void LoadProjectBuilding(int32_t building, int32_t number, HostReadChunkLength readLength, HostReadChunkData readData);
void EndProjectLoad(int32_t success);
// Forgets the kept chunks and deletes their files (clean-up).
void ForgetUnclaimedChunks();

// What the members answer.
enum class ChunkFileResult { Done, Refused, FileNotFound, FileNotCreated };
// The whole file goes to the host as the chunk; Refused outside a save pass
// or beyond the announced chunks.
ChunkFileResult WriteChunkFromFile(uint32_t chunkId, const QString& fileName);
// The chunk's bytes become the file; Refused (no file touched) outside a
// load pass or for a chunk the project does not hold.
ChunkFileResult ReadChunkIntoFile(uint32_t chunkId, const QString& fileName);
// The file of the project being saved or loaded; null text when none.
const char* TransferFileName();
bool OnlySomeBuildingsLoading();

// The host edition's identification, cut to the buffer with a terminator.
void CopyProgId(char* buffer, int32_t size);

} // namespace dmconn
