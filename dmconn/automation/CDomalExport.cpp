// The application's members that have the host write the project or 3D
// objects as DMO, O2C or MBA files, and the DMO write parameters.
#include "CDomal.h"

#include "CDmoWriteParams.h"
#include "CO2cWriteParams.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "ObjectArguments.h"

namespace dmconn {

using namespace platform;

namespace {

// HostExportCallbacks
constexpr int kProjectDmoParamsSlot = 1;
constexpr int kProjectDmoSlot = 2;
constexpr int kProjectO2cSlot = 3;
constexpr int kObjectDmoSlot = 4;
constexpr int kObjectO2cSlot = 5;
constexpr int kProjectMbaSlot = 342;  // HostModelCallbacks

// What the host is asked to export; zero where not given.
struct ExportRequest {
    const char* fileName;  // null: the host asks or uses the project's name
    int32_t showFileDialog;
    int32_t showPropertyDialog;
    // A project without its interior objects, or an object with its
    // textures combined into one.
    int32_t option;
};

// The request and the parameter records of one export call; the texts they
// point to live as long as the call.
class ExportCall {
public:
    // Arguments from the file name on: name, the two dialog flags, the option,
    // the DMO parameters and, for O2C, the O2C parameters.
    HRESULT Read(const std::vector<Variant>& arguments, std::size_t first, bool withO2c)
    {
        m_fileName = ToHostText(arguments[first].AsString());
        m_request.fileName = m_fileName.isEmpty() ? nullptr : m_fileName.constData();
        m_request.showFileDialog = arguments[first + 1].AsBool() != VARIANT_FALSE ? 1 : 0;
        m_request.showPropertyDialog = arguments[first + 2].AsBool() != VARIANT_FALSE ? 1 : 0;
        m_request.option = arguments[first + 3].AsBool() != VARIANT_FALSE ? 1 : 0;
        if (const HRESULT refusal = ReadParams(arguments[first + 4], "IDmoWriteParams", &CDmoWriteParams::GetRecord, &m_dmo,
                                                 &m_hasDmo);
            refusal != S_OK)
            return refusal;
        if (withO2c)
            return ReadParams(arguments[first + 5], "IO2cWriteParams", &CO2cWriteParams::GetParams, &m_o2c, &m_hasO2c);
        return S_OK;
    }

    ExportRequest* Request() { return &m_request; }
    DmoWriteParamsRecord* Dmo() { return m_hasDmo ? &m_dmo : nullptr; }
    O2cWriteParamsRecord* O2c() { return m_hasO2c ? &m_o2c : nullptr; }

private:
    // Nothing passes no record; an object of a client is refused.
    template<class Params, class Record>
    static HRESULT ReadParams(const Variant& argument, const char* interfaceName,
                              void (Params::*copyRecord)(Record*) const, Record* record, bool* present)
    {
        *present = false;
        if (!argument.AsObject())
            return S_OK;
        Params* params = nullptr;
        if (OwnObjectArgument(argument, interfaceName, &params) != S_OK)
            return E_INVALIDARG;
        (params->*copyRecord)(record);
        *present = true;
        return S_OK;
    }

    QByteArray m_fileName;
    ExportRequest m_request{};
    DmoWriteParamsRecord m_dmo{};
    O2cWriteParamsRecord m_o2c{};
    bool m_hasDmo = false;
    bool m_hasO2c = false;
};

// The host handle of the exported 3D object; 0 (all selected objects) for
// Nothing. Another object is refused.
HRESULT ExportedObjectHandle(const Variant& argument, int32_t* handle)
{
    *handle = 0;
    if (!argument.AsObject())
        return S_OK;
    return HandleArgument(argument, "IObject3D", handle) == S_OK ? S_OK : E_INVALIDARG;
}

// An export of the project (the file name first) or of 3D objects (the
// object first), as DMO or O2C.
HRESULT RunExport(DispatchCall& call, bool ofObject, bool asO2c)
{
    int32_t handle = 0;
    if (ofObject) {
        if (const HRESULT refusal = ExportedObjectHandle(call.arguments[0], &handle); refusal != S_OK)
            return refusal;
    }
    ExportCall request;
    if (const HRESULT refusal = request.Read(call.arguments, ofObject ? 1 : 0, asO2c); refusal != S_OK)
        return refusal;
    int32_t answer = 0;
    if (ofObject && asO2c)
        answer = CallHostSlot<int32_t>(HostExportCallbacks, kObjectO2cSlot, handle, request.Request(), request.Dmo(),
                                       request.O2c());
    else if (ofObject)
        answer = CallHostSlot<int32_t>(HostExportCallbacks, kObjectDmoSlot, handle, request.Request(), request.Dmo());
    else if (asO2c)
        answer = CallHostSlot<int32_t>(HostExportCallbacks, kProjectO2cSlot, request.Request(), request.Dmo(),
                                       request.O2c());
    else
        answer = CallHostSlot<int32_t>(HostExportCallbacks, kProjectDmoSlot, request.Request(), request.Dmo());
    call.result = Variant(answer != 0);
    return S_OK;
}

} // namespace

void CDomal::AddExportMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"GetProjectDmoWriteParams", K::Method, Handler(&CDomal::GetProjectDmoWriteParams)},
                        {"NewDmoWriteParams", K::Method, Handler(&CDomal::NewDmoWriteParams)},
                        {"ExportProjectAsDMO", K::Method, Handler(&CDomal::ExportProjectAsDMO)},
                        {"ExportProjectAsO2C", K::Method, Handler(&CDomal::ExportProjectAsO2C)},
                        {"ExportObjectAsDMO", K::Method, Handler(&CDomal::ExportObjectAsDMO)},
                        {"ExportObjectAsO2C", K::Method, Handler(&CDomal::ExportObjectAsO2C)},
                        {"ExportProjectAsMBA", K::Method, Handler(&CDomal::ExportProjectAsMBA)},
                    });
}

HRESULT CDomal::GetProjectDmoWriteParams(DispatchCall& call)
{
    DmoWriteParamsRecord record{};
    CallHostSlot<int32_t>(HostExportCallbacks, kProjectDmoParamsSlot, &record);
    Ref<CDmoWriteParams> params(new CDmoWriteParams);
    params->SetRecord(record);
    call.result = Variant(Ref<DispatchObject>(params));
    return S_OK;
}

HRESULT CDomal::NewDmoWriteParams(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(new CDmoWriteParams));
    return S_OK;
}

HRESULT CDomal::ExportProjectAsDMO(DispatchCall& call) { return RunExport(call, false, false); }
HRESULT CDomal::ExportProjectAsO2C(DispatchCall& call) { return RunExport(call, false, true); }
HRESULT CDomal::ExportObjectAsDMO(DispatchCall& call) { return RunExport(call, true, false); }
HRESULT CDomal::ExportObjectAsO2C(DispatchCall& call) { return RunExport(call, true, true); }

HRESULT CDomal::ExportProjectAsMBA(DispatchCall& call)
{
    const QString fileName = call.arguments[0].AsString();
    if (fileName.isEmpty())
        return E_INVALIDARG;
    const QByteArray hostName = ToHostText(fileName);
    CallHostSlot<int32_t>(HostModelCallbacks, kProjectMbaSlot, hostName.constData());
    return S_OK;
}

} // namespace dmconn
