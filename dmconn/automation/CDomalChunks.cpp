#include "CDomal.h"

#include "InProcMacros.h"
#include "MacroChunks.h"

#include "DomalErrors.h"
#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kFileNotCreated = 5001;
constexpr uint32_t kFileNotFound = 5002;

HRESULT AnswerChunkFile(ChunkFileResult result, DispatchCall& call)
{
    switch (result) {
    case ChunkFileResult::FileNotFound:
        return ReportError(kFileNotFound);
    case ChunkFileResult::FileNotCreated:
        return ReportError(kFileNotCreated);
    default:
        call.result = Variant(result == ChunkFileResult::Done);
        return S_OK;
    }
}

} // namespace

// No connection guard: a client may run a macro library before it starts.
HRESULT CDomal::RunInProcMacro(DispatchCall& call)
{
    call.result = Variant(LoadInProcMacroLibrary(call.arguments[0].AsString()));
    return S_OK;
}

HRESULT CDomal::WriteChunk(DispatchCall& call)
{
    const auto chunkId = uint32_t(call.arguments[0].AsI4());
    return AnswerChunkFile(WriteChunkFromFile(chunkId, call.arguments[1].AsString()), call);
}

HRESULT CDomal::ReadChunk(DispatchCall& call)
{
    const auto chunkId = uint32_t(call.arguments[0].AsI4());
    return AnswerChunkFile(ReadChunkIntoFile(chunkId, call.arguments[1].AsString()), call);
}

HRESULT CDomal::GetFileNameOfLoadingProject(DispatchCall& call)
{
    const char* fileName = TransferFileName();
    call.result = Variant(FromHostText(fileName));
    return S_OK;
}

HRESULT CDomal::GetOnlySomeBuildingsLoading(DispatchCall& call)
{
    call.result = Variant(OnlySomeBuildingsLoading());
    return S_OK;
}

} // namespace dmconn
