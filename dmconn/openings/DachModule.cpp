#include "DachModule.h"

#include "ComponentEntries.h"
#include "LibraryMessages.h"

#include <utility>

namespace dmconn {

namespace {

constexpr uint32_t kModuleString = 19;

#define DMCONN_DACH_ENTRY_NAME(name, ...) #name,
const char* const kEntryNames[] = {DMCONN_DACH_ENTRIES(DMCONN_DACH_ENTRY_NAME)};
#undef DMCONN_DACH_ENTRY_NAME

// The entries in binding order, each visited with its index.
template<class Visit>
void ForEachEntry(DachEntries& e, Visit visit)
{
    std::size_t i = 0;
#define DMCONN_DACH_VISIT(name, ...) visit(i++, e.name);
    DMCONN_DACH_ENTRIES(DMCONN_DACH_VISIT)
#undef DMCONN_DACH_VISIT
}

DachBinding* g_current = nullptr;

// Forwards to the entry when the component can be bound; the failure value
// otherwise.
template<class Result, class... Parameters, class... Arguments>
Result Forward(Result failure, Result (*DachEntries::*entry)(Parameters...), Arguments... arguments)
{
    DachBinding& binding = Dach();
    if (!binding.EnsureBound())
        return failure;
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
    if (m_fileName.isEmpty())
        m_fileName = LibraryString(kModuleString);
    return BindComponentEntries(m_fileName, m_module, kEntryNames, m_entries,
                                [](DachEntries& e, auto visit) { ForEachEntry(e, visit); });
}

bool DachBinding::EnsureBound() { return m_module || m_given || Bind(); }

void DachBinding::SetEntries(const DachEntries& entries)
{
    m_entries = entries;
    m_given = true;
}

DachBinding& Dach()
{
    static DachBinding process;
    return g_current ? *g_current : process;
}

void SetDachBinding(DachBinding* binding) { g_current = binding; }

bool BindDach() { return Dach().Bind(); }
bool EnsureDachBound() { return Dach().EnsureBound(); }

int32_t DachOcxGetGaubenID(int32_t handle, int32_t face)
{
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
    return Forward<int32_t>(0, &DachEntries::GaubeHoleDachDicken, dormer, roofReference, covering, construction);
}
int32_t GaubeSetzeDachDicken(int32_t dormer, double covering, double construction)
{
    return Forward<int32_t>(0, &DachEntries::GaubeSetzeDachDicken, dormer, covering, construction);
}

} // namespace dmconn
