/*
 * Binds the stair and window component on demand and forwards the window calls to it. Each
 * forwarder passes a member pointer to Forward, which asks the current binding to make sure it is
 * bound and then calls through its entry table. The table is filled by position: the name list and
 * ForEachEntry run in the same order and meet through the index. The current binding is the
 * process's own unless another has been set.
 */
#include "AusbModule.h"

#include "ComponentEntries.h"
#include "LibraryMessages.h"

#include <utility>

namespace dmconn {

namespace {

constexpr uint32_t kModuleString = 18;

// Position is the only link to ForEachEntry, so an entry is added or moved in both places. Index
// 10, for example, is FensterOcxHoleDaten here and fensterOcxHoleDaten there. A mismatch would
// still compile, but would call a function through another one's signature.
const char* const kEntryNames[] = {
    "TreppeOcxHoleDatenAllg",
    "TreppeOcxGetAnzahlPfostenObjekte",
    "TreppeOcxGetPfostenBezeichnung",
    "TreppeOcxGetPfostenObjektNamen",
    "TreppeOcxCreateHandlePolygonaleWendeltreppe",
    "Treppen32FreeHandle",
    "TreppeOcxGetPropertysPolygonaleWendeltreppe",
    "TreppeOcxSetPropertysPolygonaleWendeltreppe",
    "TreppeOcxSetName",
    "TreppeOcxGetName",
    "FensterOcxHoleDaten",
    "FensterOcxSetzeDaten",
    "FensterOcxIsMakro",
    "FensterOcxIsTuerMakro",
    "FensterOcxGetMakroRecord",
    "FensterOcxSetMakroRecord",
    "TreppeOcxHoleLaengen",
    "TreppeOcxHoleSummeStufenLaengen",
    "FensterOcxIsSchoeck",
    "FensterOcxGetSchoeckFensterLogName",
    "FensterOcxGetSchoeckFensterFileName",
    "FensterOcxGetSchoeckSchachtLogName",
    "FensterOcxGetSchoeckSchachtFileName",
};

// The entries in binding order, each visited with its index.
template<class Visit>
void ForEachEntry(AusbEntries& e, Visit visit)
{
    std::size_t i = 0;
    auto next = [&](auto& entry) { visit(i++, entry); };
    next(e.treppeOcxHoleDatenAllg);
    next(e.treppeOcxGetAnzahlPfostenObjekte);
    next(e.treppeOcxGetPfostenBezeichnung);
    next(e.treppeOcxGetPfostenObjektNamen);
    next(e.treppeOcxCreateHandlePolygonaleWendeltreppe);
    next(e.treppen32FreeHandle);
    next(e.treppeOcxGetPropertysPolygonaleWendeltreppe);
    next(e.treppeOcxSetPropertysPolygonaleWendeltreppe);
    next(e.treppeOcxSetName);
    next(e.treppeOcxGetName);
    next(e.fensterOcxHoleDaten);
    next(e.fensterOcxSetzeDaten);
    next(e.fensterOcxIsMakro);
    next(e.fensterOcxIsTuerMakro);
    next(e.fensterOcxGetMakroRecord);
    next(e.fensterOcxSetMakroRecord);
    next(e.treppeOcxHoleLaengen);
    next(e.treppeOcxHoleSummeStufenLaengen);
    next(e.fensterOcxIsSchoeck);
    next(e.fensterOcxGetSchoeckFensterLogName);
    next(e.fensterOcxGetSchoeckFensterFileName);
    next(e.fensterOcxGetSchoeckSchachtLogName);
    next(e.fensterOcxGetSchoeckSchachtFileName);
}

// Not owned: whoever sets a binding keeps it alive until it is replaced or reset to null.
AusbBinding* g_current = nullptr;

// Forwards to the entry when the component can be bound; 0 otherwise.
template<class Result, class... Parameters, class... Arguments>
Result Forward(Result (*AusbEntries::*entry)(Parameters...), Arguments... arguments)
{
    // Looked up on every call, so a change of binding takes effect with the next forwarded call.
    AusbBinding& binding = Ausb();
    if (!binding.EnsureBound())
        return Result{};
    return (binding.Entries().*entry)(arguments...);
}

} // namespace

AusbBinding::AusbBinding(QString fileName) : m_fileName(std::move(fileName))
{
    // Filled before any lookup, so that no entry is a null pointer even if binding fails.
    ForEachEntry(m_entries, [](std::size_t, auto& entry) { PointAtStandIn(entry); });
}

bool AusbBinding::Bind()
{
    // The name is looked up at the first attempt rather than in the constructor, and a name that
    // was found is kept for later ones.
    if (m_fileName.isEmpty())
        m_fileName = LibraryString(kModuleString);
    // ForEachEntry is a template and cannot be passed as a value, hence the lambda around it.
    return BindComponentEntries(m_fileName, m_module, kEntryNames, m_entries,
                                [](AusbEntries& e, auto visit) { ForEachEntry(e, visit); });
}

bool AusbBinding::EnsureBound() { return m_module || m_given || Bind(); }

void AusbBinding::SetEntries(const AusbEntries& entries)
{
    // The table is copied, so the caller's may go away afterwards.
    m_entries = entries;
    m_given = true;
}

AusbBinding& Ausb()
{
    // Built at the first call of Ausb, even if another binding is set; building it loads no
    // module.
    static AusbBinding process;
    return g_current ? *g_current : process;
}

void SetAusbBinding(AusbBinding* binding) { g_current = binding; }

// Unlike EnsureAusbBound, this goes through Bind even when the module is already loaded or entries
// were given.
bool BindAusb() { return Ausb().Bind(); }
bool EnsureAusbBound() { return Ausb().EnsureBound(); }

int32_t FensterOcxHoleDaten(int32_t key, WindowConstructionRecord* record)
{
    return Forward(&AusbEntries::fensterOcxHoleDaten, key, record);
}
int32_t FensterOcxSetzeDaten(const WindowConstructionRecord* record, int32_t key)
{
    // The component takes the record first here, but the key first when reading.
    return Forward(&AusbEntries::fensterOcxSetzeDaten, record, key);
}
int32_t FensterOcxIsMakro(int32_t key) { return Forward(&AusbEntries::fensterOcxIsMakro, key); }
int32_t FensterOcxIsTuerMakro(int32_t key) { return Forward(&AusbEntries::fensterOcxIsTuerMakro, key); }
int32_t FensterOcxGetMakroRecord(int32_t key, int32_t* size, void** buffer)
{
    return Forward(&AusbEntries::fensterOcxGetMakroRecord, key, size, buffer);
}
int32_t FensterOcxSetMakroRecord(int32_t key, int32_t size, const void* bytes, int32_t preserveSize)
{
    return Forward(&AusbEntries::fensterOcxSetMakroRecord, key, size, bytes, preserveSize);
}
int32_t FensterOcxIsSchoeck(int32_t key) { return Forward(&AusbEntries::fensterOcxIsSchoeck, key); }
int32_t FensterOcxGetSchoeckFensterLogName(int32_t key, int32_t* capacity, char* text)
{
    return Forward(&AusbEntries::fensterOcxGetSchoeckFensterLogName, key, capacity, text);
}
int32_t FensterOcxGetSchoeckFensterFileName(int32_t key, int32_t* capacity, char* text)
{
    return Forward(&AusbEntries::fensterOcxGetSchoeckFensterFileName, key, capacity, text);
}
int32_t FensterOcxGetSchoeckSchachtLogName(int32_t key, int32_t* capacity, char* text)
{
    return Forward(&AusbEntries::fensterOcxGetSchoeckSchachtLogName, key, capacity, text);
}
int32_t FensterOcxGetSchoeckSchachtFileName(int32_t key, int32_t* capacity, char* text)
{
    return Forward(&AusbEntries::fensterOcxGetSchoeckSchachtFileName, key, capacity, text);
}

} // namespace dmconn
