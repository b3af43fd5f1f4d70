// The application's members for the host's catalogues and resources: its
// catalogue databases and item keys, material categories and ids, texture
// names and ids with the texture menu, the file dialogs for textures,
// objects and projects, a project file's preview, and the hatches of the
// hatch module.
#include "CDomal.h"

#include "CProjectPreview.h"
#include "DomalErrors.h"
#include "HostCallbackTables.h"
#include "HostGuid.h"
#include "HostModuleBinding.h"
#include "HostText.h"
#include "HostTextBuffer.h"
#include "IDomalObject.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

#include "SafeArray.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

// HostDatabaseCallbacks
constexpr int kDatabaseConfigurationSlot = 0;
constexpr int kDatabaseInfoSlot = 1;
constexpr int kDatabaseInfoByIdSlot = 2;
constexpr int kKeyFromPartsSlot = 3;
constexpr int kPartsFromKeySlot = 4;
// HostSelectionCallbacks
constexpr int kMaterialCategoryCountSlot = 5;
constexpr int kMaterialCategoryNameSlot = 6;
constexpr int kMaterialIdCountSlot = 7;
constexpr int kMaterialIdSlot = 8;
constexpr int kMaterialNameSlot = 9;
constexpr int kIsValidMaterialSlot = 10;
constexpr int kGetStandardMaterialSlot = 11;
constexpr int kSetStandardMaterialSlot = 12;
constexpr int kObjectMaterialCategorySlot = 13;
constexpr int kObjectMaterialIdSlot = 14;
constexpr int kSetObjectMaterialSlot = 15;
// HostModelCallbacks
constexpr int kTextureIdSlot = 105;
constexpr int kTextureNameSlot = 106;
constexpr int kLogicalTextureNameSlot = 107;
// HostUtilityCallbacks
constexpr int kProjectPreviewSlot = 3;
constexpr int kTextureDialogSlot = 5;
constexpr int kObjectDialogSlot = 6;
constexpr int kProjectDialogSlot = 7;
constexpr int kTextureMenuSlot = 11;

// "This object cannot keep material information."
constexpr uint32_t kNoMaterialObject = 5011;

// Names the host writes into buffers of this size (a path's limit).
constexpr std::size_t kHostNameBufferSize = 260;
using HostNameBuffer = std::array<char, kHostNameBufferSize>;

struct DatabaseConfiguration {
    const char* registryKey;
    const char* libraryName;
};

// Where the texture menu must not cover the screen (pixels).
struct TextureMenuExclusion {
    int32_t size = sizeof(int32_t) * 5;
    int32_t left, top, right, bottom;
};

struct TextureMenuRecord {
    int32_t flags;  // DM_TextureMenu_Flags
    int32_t currentId;  // the host writes the chosen texture here
    int32_t reserved;
    int32_t* ids;  // the listed textures; the host may change entries
    int32_t count;
    int32_t changed;  // written by the host: the user changed the list
};

int32_t TextureIdOf(const QString& name)
{
    const QByteArray text = ToHostText(name);
    return CallHostSlot<int32_t>(HostModelCallbacks, kTextureIdSlot, text.constData());
}

QString TextureNameOf(int32_t id) { return FromHostText(CallHostSlot<const char*>(HostModelCallbacks, kTextureNameSlot, id)); }

// A host answer of a number that reads as -1 when the host refuses.
Variant NumberOrMinusOne(int32_t answer, int32_t value) { return Variant(answer != 0 ? value : -1); }

// The handle of the library's model object behind an argument; the material
// members report 5011 for any other object.
bool MaterialObjectHandle(const Variant& argument, int32_t* handle)
{
    const Ref<DispatchObject> object = argument.AsObject();
    IDomalObject* own = object ? DomalObjectOf(object.Get()) : nullptr;
    return own && own->GetHandle(handle) == S_OK;
}

// One of the three file dialogs: the caller's file name and folder seed the
// buffers, and come back as the host left them, confirmed or not.
template<class... HostArgs>
HRESULT RunFileDialog(DispatchCall& call, int slot, std::size_t fileArgument, HostArgs... hostArgs)
{
    std::vector<Variant>& a = call.arguments;
    HostNameBuffer file{};
    HostNameBuffer folder{};
    FillHostBuffer(file, a[fileArgument].Referenced() ? a[fileArgument].Referenced()->AsString() : QString());
    FillHostBuffer(folder, a[fileArgument + 1].Referenced() ? a[fileArgument + 1].Referenced()->AsString() : QString());
    const QByteArray caption = ToHostText(a[1].AsString());
    const int32_t confirmed = CallHostSlot<int32_t>(HostUtilityCallbacks, slot, a[0].AsI4(), caption.constData(),
                                                    hostArgs..., file.data(), folder.data());
    a[fileArgument].SetReferenced(Variant(HostBufferText(file)));
    a[fileArgument + 1].SetReferenced(Variant(HostBufferText(folder)));
    call.result = Variant(confirmed != 0);
    return S_OK;
}

// A database's active flag and names, and its id where the member answers
// it, from the first argument (an index or an id) on.
HRESULT DatabaseInfo(DispatchCall& call, int slot, bool answersId)
{
    std::vector<Variant>& a = call.arguments;
    int32_t active = 0;
    int32_t databaseId = 0;
    HostNameBuffer physical{};
    HostNameBuffer logical{};
    const int32_t answer = CallHostSlot<int32_t>(HostDatabaseCallbacks, slot, a[0].AsI4(), &active, &databaseId,
                                                 physical.data(), logical.data());
    std::size_t out = 1;
    a[out++].SetReferenced(Variant(active != 0));
    if (answersId)
        a[out++].SetReferenced(Variant(databaseId));
    a[out++].SetReferenced(Variant(HostBufferText(physical)));
    a[out].SetReferenced(Variant(HostBufferText(logical)));
    call.result = Variant(answer != 0);
    return S_OK;
}

} // namespace

void CDomal::AddCatalogueMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"GetDatabaseConfiguration", K::Method, Handler(&CDomal::GetDatabaseConfiguration)},
                        {"GetDBInfo", K::Method, Handler(&CDomal::GetDBInfo)},
                        {"GetDBInfoByID", K::Method, Handler(&CDomal::GetDBInfoByID)},
                        {"ParseDBIDString", K::Method, Handler(&CDomal::ParseDBIDString)},
                        {"DBIDToString", K::Method, Handler(&CDomal::DBIDToString)},
                        {"GetMaterialCategoryCount", K::Method, Handler(&CDomal::GetMaterialCategoryCount)},
                        {"GetMaterialCategoryName", K::Method, Handler(&CDomal::GetMaterialCategoryName)},
                        {"GetMaterialIDCountOfCategory", K::Method, Handler(&CDomal::GetMaterialIDCountOfCategory)},
                        {"GetMaterialIDOfCategory", K::Method, Handler(&CDomal::GetMaterialIDOfCategory)},
                        {"GetMaterialName", K::Method, Handler(&CDomal::GetMaterialName)},
                        {"IsValidMaterialID", K::Method, Handler(&CDomal::IsValidMaterialID)},
                        {"GetStdMaterialID", K::Method, Handler(&CDomal::GetStdMaterialID)},
                        {"SetStdMaterialID", K::Method, Handler(&CDomal::SetStdMaterialID)},
                        {"GetMaterialCategoryOfObject", K::Method, Handler(&CDomal::GetMaterialCategoryOfObject)},
                        {"GetMaterialIDOfObject", K::Method, Handler(&CDomal::GetMaterialIDOfObject)},
                        {"SetMaterialIDOfObject", K::Method, Handler(&CDomal::SetMaterialIDOfObject)},
                        {"GetTextureName", K::Method, Handler(&CDomal::GetTextureName)},
                        {"GetTextureID", K::Method, Handler(&CDomal::GetTextureID)},
                        {"GetLogicalTextureName", K::Method, Handler(&CDomal::GetLogicalTextureName)},
                        {"TrackTextureMenu", K::Method, Handler(&CDomal::TrackTextureMenu)},
                        {"LoadTextureDialog", K::Method, Handler(&CDomal::LoadTextureDialog)},
                        {"LoadObjectDialog", K::Method, Handler(&CDomal::LoadObjectDialog)},
                        {"LoadProjectDialog", K::Method, Handler(&CDomal::LoadProjectDialog)},
                        {"NewProjectPreview", K::Method, Handler(&CDomal::NewProjectPreview)},
                        {"AvailableHatchIDs", K::PropertyGet, Handler(&CDomal::AvailableHatchIDs)},
                        {"GetHatchInfos", K::Method, Handler(&CDomal::GetHatchInfos)},
                    });
}

// False when the host is no database edition.
HRESULT CDomal::GetDatabaseConfiguration(DispatchCall& call)
{
    DatabaseConfiguration configuration{};
    const int32_t answer = CallHostSlot<int32_t>(HostDatabaseCallbacks, kDatabaseConfigurationSlot, &configuration);
    call.arguments[0].SetReferenced(Variant(FromHostText(configuration.registryKey)));
    call.arguments[1].SetReferenced(Variant(FromHostText(configuration.libraryName)));
    call.result = Variant(answer != 0);
    return S_OK;
}

HRESULT CDomal::GetDBInfo(DispatchCall& call) { return DatabaseInfo(call, kDatabaseInfoSlot, true); }

// The host's database id is not asked for here.
HRESULT CDomal::GetDBInfoByID(DispatchCall& call) { return DatabaseInfo(call, kDatabaseInfoByIdSlot, false); }

// The host splits a catalogue item's key into its parts.
HRESULT CDomal::ParseDBIDString(DispatchCall& call)
{
    std::vector<Variant>& a = call.arguments;
    const QString key = a[0].AsString();
    const QByteArray text = ToHostText(key);
    int32_t databaseId = 0;
    int32_t objectId = 0;
    int32_t objectType = 0;
    std::array<uint8_t, 16> guid{};
    const int32_t answer = CallHostSlot<int32_t>(HostDatabaseCallbacks, kPartsFromKeySlot,
                                                 key.isNull() ? nullptr : text.constData(), &databaseId, &objectId,
                                                 &objectType, guid.data());
    a[1].SetReferenced(Variant(databaseId));
    a[2].SetReferenced(Variant(objectId));
    a[3].SetReferenced(Variant(objectType));
    a[4].SetReferenced(Variant(GuidText(guid.data())));
    call.result = Variant(answer != 0);
    return S_OK;
}

// A text that is no GUID would hand the host an arbitrary id.
HRESULT CDomal::DBIDToString(DispatchCall& call)
{
    std::vector<Variant>& a = call.arguments;
    std::array<uint8_t, 16> guid{};
    if (!ParseGuidText(a[2].AsString(), guid.data()))
        return E_INVALIDARG;
    call.result = Variant(FromHostText(CallHostSlot<const char*>(HostDatabaseCallbacks, kKeyFromPartsSlot,
                                                                  a[0].AsI4(), a[1].AsI4(), a[3].AsI4(),
                                                                  guid.data())));
    return S_OK;
}

HRESULT CDomal::GetMaterialCategoryCount(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kMaterialCategoryCountSlot));
    return S_OK;
}

HRESULT CDomal::GetMaterialCategoryName(DispatchCall& call)
{
    const char* name = nullptr;
    const int32_t answer =
        CallHostSlot<int32_t>(HostSelectionCallbacks, kMaterialCategoryNameSlot, call.arguments[0].AsI4(), &name);
    call.result = Variant(answer != 0 ? FromHostText(name) : QString());
    return S_OK;
}

HRESULT CDomal::GetMaterialIDCountOfCategory(DispatchCall& call)
{
    int32_t count = 0;
    const int32_t answer =
        CallHostSlot<int32_t>(HostSelectionCallbacks, kMaterialIdCountSlot, call.arguments[0].AsI4(), &count);
    call.result = NumberOrMinusOne(answer, count);
    return S_OK;
}

HRESULT CDomal::GetMaterialIDOfCategory(DispatchCall& call)
{
    int32_t id = 0;
    const int32_t answer = CallHostSlot<int32_t>(HostSelectionCallbacks, kMaterialIdSlot, call.arguments[0].AsI4(),
                                                 call.arguments[1].AsI4(), &id);
    call.result = NumberOrMinusOne(answer, id);
    return S_OK;
}

HRESULT CDomal::GetMaterialName(DispatchCall& call)
{
    const char* name = nullptr;
    const int32_t answer = CallHostSlot<int32_t>(HostSelectionCallbacks, kMaterialNameSlot, call.arguments[0].AsI4(),
                                                 call.arguments[1].AsI4(), &name);
    call.result = Variant(answer != 0 ? FromHostText(name) : QString());
    return S_OK;
}

HRESULT CDomal::IsValidMaterialID(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kIsValidMaterialSlot, call.arguments[0].AsI4(),
                                                call.arguments[1].AsI4(), HostFlag(call.arguments[2])) != 0);
    return S_OK;
}

HRESULT CDomal::GetStdMaterialID(DispatchCall& call)
{
    int32_t id = 0;
    const int32_t answer =
        CallHostSlot<int32_t>(HostSelectionCallbacks, kGetStandardMaterialSlot, call.arguments[0].AsI4(), &id);
    call.result = NumberOrMinusOne(answer, id);
    return S_OK;
}

HRESULT CDomal::SetStdMaterialID(DispatchCall& call)
{
    call.result =
        Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kSetStandardMaterialSlot, call.arguments[0].AsI4(),
                                      call.arguments[1].AsI4(), HostFlag(call.arguments[2])) != 0);
    return S_OK;
}

HRESULT CDomal::GetMaterialCategoryOfObject(DispatchCall& call)
{
    int32_t handle = 0;
    if (!MaterialObjectHandle(call.arguments[0], &handle))
        return ReportError(kNoMaterialObject);
    int32_t category = 0;
    const int32_t answer =
        CallHostSlot<int32_t>(HostSelectionCallbacks, kObjectMaterialCategorySlot, handle, &category);
    call.result = NumberOrMinusOne(answer, category);
    return S_OK;
}

HRESULT CDomal::GetMaterialIDOfObject(DispatchCall& call)
{
    int32_t handle = 0;
    if (!MaterialObjectHandle(call.arguments[0], &handle))
        return ReportError(kNoMaterialObject);
    int32_t id = 0;
    const int32_t answer = CallHostSlot<int32_t>(HostSelectionCallbacks, kObjectMaterialIdSlot, handle, &id);
    call.result = NumberOrMinusOne(answer, id);
    return S_OK;
}

HRESULT CDomal::SetMaterialIDOfObject(DispatchCall& call)
{
    int32_t handle = 0;
    if (!MaterialObjectHandle(call.arguments[0], &handle))
        return ReportError(kNoMaterialObject);
    call.result = Variant(
        CallHostSlot<int32_t>(HostSelectionCallbacks, kSetObjectMaterialSlot, handle, call.arguments[1].AsI4()) != 0);
    return S_OK;
}

HRESULT CDomal::GetTextureName(DispatchCall& call)
{
    call.result = Variant(TextureNameOf(call.arguments[0].AsI4()));
    return S_OK;
}

HRESULT CDomal::GetTextureID(DispatchCall& call)
{
    call.arguments[1].SetReferenced(Variant(TextureIdOf(call.arguments[0].AsString())));
    return S_OK;
}

HRESULT CDomal::GetLogicalTextureName(DispatchCall& call)
{
    call.result = Variant(
        FromHostText(CallHostSlot<const char*>(HostModelCallbacks, kLogicalTextureNameSlot, call.arguments[0].AsI4())));
    return S_OK;
}

// The host's texture pop-up menu over the first n texture names of the
// caller's array; names whose texture the user changed, and the current
// texture when another was chosen, come back as the textures' names.
HRESULT CDomal::TrackTextureMenu(DispatchCall& call)
{
    std::vector<Variant>& a = call.arguments;
    Variant* currentTexture = a[9].Referenced();
    Variant* texNames = a[11].Referenced();
    const int32_t count = a[10].Referenced() ? a[10].Referenced()->AsI4() : 0;
    if (count < 0)
        return E_INVALIDARG;
    if (!texNames || texNames->Type() != (VT_ARRAY | VT_BSTR))
        return E_FAIL;
    SafeArray* names = texNames->AsArray();
    if (!names || names->Dimensions() != 1 || names->Bounds()[0].elements < uint32_t(count))
        return E_FAIL;

    std::vector<int32_t> ids(std::size_t(count), 0);
    for (int32_t i = 0; i < count; ++i)
        ids[std::size_t(i)] = TextureIdOf(names->At(std::size_t(i)).AsString());
    const std::vector<int32_t> offered = ids;
    const int32_t currentId = TextureIdOf(currentTexture ? currentTexture->AsString() : QString());

    TextureMenuExclusion exclusion;
    exclusion.left = a[4].AsI4();
    exclusion.top = a[5].AsI4();
    exclusion.right = a[6].AsI4();
    exclusion.bottom = a[7].AsI4();
    TextureMenuRecord menu{a[8].AsI4(), currentId, 0, ids.data(), count, 0};
    const int32_t answer = CallHostSlot<int32_t>(HostUtilityCallbacks, kTextureMenuSlot, a[0].AsI4(), a[1].AsI4(),
                                                 a[2].AsI4(), a[3].AsI4(), &exclusion, &menu);

    a[12].SetReferenced(Variant(menu.changed != 0));
    if (menu.changed != 0) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != offered[i])
                names->Put(i, Variant(TextureNameOf(ids[i])));
        }
    }
    if (menu.currentId != currentId && currentTexture)
        *currentTexture = Variant(TextureNameOf(menu.currentId));
    call.result = Variant(answer != 0);
    return S_OK;
}

HRESULT CDomal::LoadTextureDialog(DispatchCall& call) { return RunFileDialog(call, kTextureDialogSlot, 2); }

HRESULT CDomal::LoadObjectDialog(DispatchCall& call)
{
    return RunFileDialog(call, kObjectDialogSlot, 4, HostFlag(call.arguments[2]), HostFlag(call.arguments[3]));
}

HRESULT CDomal::LoadProjectDialog(DispatchCall& call) { return RunFileDialog(call, kProjectDialogSlot, 2); }

HRESULT CDomal::NewProjectPreview(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    const QByteArray fileName = ToHostText(call.arguments[0].AsString());
    ProjectPreviewRecord record{};
    if (CallHostSlot<int32_t>(HostUtilityCallbacks, kProjectPreviewSlot, fileName.constData(), &record) == 0)
        return S_OK;
    Ref<CProjectPreview> preview(new CProjectPreview);
    preview->SetRecord(record);
    call.result = Variant(Ref<DispatchObject>(preview));
    return S_OK;
}

HRESULT CDomal::AvailableHatchIDs(DispatchCall& call)
{
    call.result = Variant(0);
    HatchInfos infos;
    if (!FetchHatchInfos(&infos))
        return S_OK;
    call.result = Variant(infos.count);
    FreeHatchInfos(&infos);
    return S_OK;
}

// Hatches count from 1; one past the last answers three nulls.
HRESULT CDomal::GetHatchInfos(DispatchCall& call)
{
    std::vector<Variant>& a = call.arguments;
    const int32_t index = a[0].AsI4();
    if (index < 1)
        return E_INVALIDARG;
    for (std::size_t i = 1; i <= 3; ++i)
        a[i].SetReferenced(Variant(QString()));
    HatchInfos infos;
    if (!FetchHatchInfos(&infos))
        return S_OK;
    if (index <= infos.count) {
        const std::size_t entry = std::size_t(index - 1);
        a[1].SetReferenced(Variant(FromHostText(infos.names[entry])));
        a[2].SetReferenced(Variant(FromHostText(infos.groups[entry])));
        a[3].SetReferenced(Variant(HatchIdText(infos.ids + 16 * entry)));
    }
    FreeHatchInfos(&infos);
    return S_OK;
}

} // namespace dmconn
