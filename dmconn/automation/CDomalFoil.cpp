// The application's members that import a 2D drawing as a foil of the
// client's own 2D elements.
#include "CDomal.h"

#include "FoilImport.h"
#include "HostTextBuffer.h"

namespace dmconn {

using namespace platform;

namespace {

// A client's file name in the module's buffer, cut to the buffer.
std::array<char, kFoilFileNameSize> FileNameBuffer(const QString& name)
{
    std::array<char, kFoilFileNameSize> buffer{};
    FillHostBuffer(buffer, name);
    return buffer;
}

// The collection and, unless the module could not be bound, its bounds from
// the out-arguments on.
void AnswerImport(DispatchCall& call, const FoilImportResult& import, std::size_t firstBound)
{
    call.result = Variant(Ref<DispatchObject>(import.elements));
    if (!import.boundsWritten)
        return;
    const float bounds[] = {import.bounds.minX, import.bounds.minY, import.bounds.maxX, import.bounds.maxY};
    for (std::size_t i = 0; i < 4; ++i)
        call.arguments[firstBound + i].SetReferenced(Variant(bounds[i]));
}

} // namespace

void CDomal::AddFoilMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(), {
                                        {"ImportFolie", K::Method, Handler(&CDomal::ImportFolie)},
                                        {"ImportFolieWithoutDialog", K::Method, Handler(&CDomal::ImportFolieWithoutDialog)},
                                    });
}

// The file name seeds the module's dialog and comes back as the dialog left
// it, also when the user cancelled.
HRESULT CDomal::ImportFolie(DispatchCall& call)
{
    Variant* fileName = call.arguments[1].Referenced();
    if (!fileName)
        return E_POINTER;
    std::array<char, kFoilFileNameSize> buffer = FileNameBuffer(fileName->AsString());
    const FoilImportResult import = ImportFoil(m_connection, call.arguments[0].AsI4(), true, 0, buffer);
    call.arguments[1].SetReferenced(Variant(FromHostText(buffer.data())));
    AnswerImport(call, import, 2);
    return S_OK;
}

HRESULT CDomal::ImportFolieWithoutDialog(DispatchCall& call)
{
    std::array<char, kFoilFileNameSize> buffer = FileNameBuffer(call.arguments[2].AsString());
    const FoilImportResult import =
        ImportFoil(m_connection, call.arguments[0].AsI4(), false, call.arguments[1].AsI4(), buffer);
    AnswerImport(call, import, 3);
    return S_OK;
}

} // namespace dmconn
