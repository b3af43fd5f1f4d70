#include "DachModule.h"

#include "HostModuleBinding.h"
#include "LibraryMessages.h"

#include <type_traits>
#include <utility>

namespace dmconn {

namespace {

constexpr uint32_t kModuleString = 19;

// The # operator makes the field name into the export name, so both have one source.
#define DMCONN_DACH_ENTRY_NAME(name, ...) #name,
const char* const kEntryNames[] = {DMCONN_DACH_ENTRIES(DMCONN_DACH_ENTRY_NAME)};
#undef DMCONN_DACH_ENTRY_NAME
constexpr std::size_t kEntryCount = std::size(kEntryNames);

// The entries in binding order, each visited with its index.
template<class Visit>
void ForEachEntry(DachEntries& e, Visit visit)
{
    // The index advances once per row, in step with kEntryNames; Bind relies on this to match
    // addresses to fields.
    std::size_t i = 0;
#define DMCONN_DACH_VISIT(name, ...) visit(i++, e.name);
    DMCONN_DACH_ENTRIES(DMCONN_DACH_VISIT)
#undef DMCONN_DACH_VISIT
}

// The stand-in of an unbound function, of the function's own signature: a
// double result reads 0.0 and a double argument travels where the caller put
// it.
template<class Result, class... Arguments>
Result Unbound(Arguments...)
{
    DynamicEntryNotAvailable();
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
template<class Result, class... Arguments>
void PointAtStandIn(Result (*&entry)(Arguments...))
{
    entry = &Unbound<Result, Arguments...>;
}

// Not owned: whoever sets a binding must keep it alive until it is replaced or cleared.
DachBinding* g_current = nullptr;

// Forwards to the entry when the component can be bound; the failure value
// otherwise.
template<class Result, class... Parameters, class... Arguments>
Result Forward(Result failure, Result (*DachEntries::*entry)(Parameters...), Arguments... arguments)
{
    DachBinding& binding = Dach();
    if (!binding.EnsureBound())
        return failure;
    // The arguments convert to the entry's own parameter types here, as they have separate
    // parameter packs.
    return (binding.Entries().*entry)(arguments...);
}
template<class... Parameters, class... Arguments>
void Forward(void (*DachEntries::*entry)(Parameters...), Arguments... arguments)
{
    DachBinding& binding = Dach();
    if (binding.EnsureBound())
        (binding.Entries().*entry)(arguments...);
}

// The dormer data of an older component: nothing read or written, silently.
template<class... Parameters, class... Arguments>
int32_t ForwardIfPresent(int32_t (*DachEntries::*entry)(Parameters...), Arguments... arguments)
{
    DachBinding& binding = Dach();
    if (!binding.EnsureBound() || !binding.Has(entry))
        return 0;
    return (binding.Entries().*entry)(arguments...);
}

} // namespace

DachBinding::DachBinding(QString fileName) : m_fileName(std::move(fileName))
{
    // From here on each field can be called, even before Bind has run or when it fails.
    ForEachEntry(m_entries, [](std::size_t, auto& entry) { PointAtStandIn(entry); });
}

bool DachBinding::IsBound(const void* entry)
{
    bool standIn = false;
    DachEntries standIns{};
    ForEachEntry(standIns, [&](std::size_t, auto& slot) {
        PointAtStandIn(slot);
        standIn = standIn || reinterpret_cast<const void*>(slot) == entry;
    });
    return entry && !standIn;
}

bool DachBinding::Bind()
{
    // The name is looked up at the first binding and kept for later attempts.
    if (m_fileName.isEmpty())
        m_fileName = LibraryString(kModuleString);
    ModuleFunction found[kEntryCount] = {};
    ModuleFunctionSlot lookups[kEntryCount];
    for (std::size_t i = 0; i < kEntryCount; ++i)
        lookups[i] = {kEntryNames[i], &found[i]};
    // Must precede the lookup: the loop below takes the DynamicEntryNotAvailable address as the
    // mark of a name not found.
    ResetModuleFunctions(lookups);
    HostModule module{m_fileName, m_module};
    const bool bound = BindHostModule(module, lookups);
    m_module = module.handle;
    // Each function found takes its place; the others keep their stand-ins.
    const auto stub = reinterpret_cast<ModuleFunction>(&DynamicEntryNotAvailable);
    // An entry found by an earlier Bind stays if a later one doesn't find it.
    ForEachEntry(m_entries, [&found, stub](std::size_t i, auto& entry) {
        if (found[i] != stub)
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(found[i]);
    });
    return bound;
}

// A loaded module or given entries settle it without a new attempt; otherwise each call tries to
// bind again.
bool DachBinding::EnsureBound() { return m_module || m_given || Bind(); }

void DachBinding::SetEntries(const DachEntries& entries)
{
    m_entries = entries;
    // Makes EnsureBound succeed with no module loaded, so the given entries are not replaced by
    // it.
    m_given = true;
}

DachBinding& Dach()
{
    // Created on first use, and kept for when no other binding is set.
    static DachBinding process;
    return g_current ? *g_current : process;
}

// Null returns to the process-wide binding.
void SetDachBinding(DachBinding* binding) { g_current = binding; }

// Runs the lookup each time, unlike EnsureDachBound.
bool BindDach() { return Dach().Bind(); }
bool EnsureDachBound() { return Dach().EnsureBound(); }

int32_t DachOcxGetGaubenID(int32_t handle, int32_t face)
{
    // Fails with -1, where the other forwarders with a result give 0.
    return Forward<int32_t>(-1, &DachEntries::DachOcxGetGaubenID, handle, face);
}
int32_t DachOcxErzeugeHolzliste(int32_t reference, void* timberList20)
{
    return Forward<int32_t>(0, &DachEntries::DachOcxErzeugeHolzliste, reference, timberList20);
}
void DachOcxLoescheHolzliste(void* timberList20) { Forward(&DachEntries::DachOcxLoescheHolzliste, timberList20); }
void DachOcxSortiereHolzliste(int32_t criterion, void* timberList20)
{
    Forward(&DachEntries::DachOcxSortiereHolzliste, criterion, timberList20);
}
int32_t GaubeSetzeDaten(int32_t dormer, const void* data152)
{
    return ForwardIfPresent(&DachEntries::GaubeSetzeDaten, dormer, data152);
}
int32_t GaubeHoleDaten(int32_t dormer, void* data152)
{
    return ForwardIfPresent(&DachEntries::GaubeHoleDaten, dormer, data152);
}
int32_t GaubeSetzeDatenErw(int32_t dormer, const void* data4)
{
    return ForwardIfPresent(&DachEntries::GaubeSetzeDatenErw, dormer, data4);
}
int32_t GaubeHoleDatenErw(int32_t dormer, void* data4)
{
    return ForwardIfPresent(&DachEntries::GaubeHoleDatenErw, dormer, data4);
}
int32_t GaubeHoleDachDicken(int32_t dormer, int32_t roofReference, double* covering, double* construction)
{
    // When binding fails, covering and construction are left unwritten.
    return Forward<int32_t>(0, &DachEntries::GaubeHoleDachDicken, dormer, roofReference, covering, construction);
}
int32_t GaubeSetzeDachDicken(int32_t dormer, double covering, double construction)
{
    return Forward<int32_t>(0, &DachEntries::GaubeSetzeDachDicken, dormer, covering, construction);
}

} // namespace dmconn
