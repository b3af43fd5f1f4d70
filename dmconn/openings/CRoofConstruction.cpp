#include "CRoofConstruction.h"

#include "DachModule.h"
#include "DomalLibrary.h"
#include "IDomalObject.h"
#include "LibraryMessages.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CRoofConstruction::CRoofConstruction() : DispatchObject(&Members()) { BindDach(); }

CRoofConstruction::~CRoofConstruction()
{
    if (m_handle == 0)
        return;
    if (DomalLibrary::CleanupDone()) {
        TraceLine(QStringLiteral("Not closing DachOcx handle: it's too late now!\n"));
        return;
    }
    Dach().Entries().DachOcxSchliessen(&m_handle, nullptr);
}

const DispatchInterface& CRoofConstruction::Members()
{
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers;
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IRoofConstruction"), handlers);
    }();
    return table;
}

bool CRoofConstruction::Open(IDomalObject* roof, int32_t reference)
{
    m_reference = reference;
    if (m_handle != 0 && reference == 0) {
        Dach().Entries().DachOcxSchliessen(&m_handle, nullptr);
        m_opened = false;
        return true;
    }
    if (m_opened || m_handle != 0)
        return false;
    // Without the component (reported when it was bound) nothing opens.
    const DachBinding& dach = Dach();
    m_handle = dach.Has(&DachEntries::DachOcxOeffnen) ? dach.Entries().DachOcxOeffnen(reference) : 0;
    m_opened = true;
    m_roof = 0;
    if (roof)
        roof->GetHandle(&m_roof);
    return true;
}

} // namespace dmconn
