/*
 * Offers the timbers of a roof as an enumerable list whose storage belongs to the roof component.
 * Fill has the component make the list, Count and Item read it through bounds checks, Sort lets
 * the component rearrange it, and the destructor gives it back. Both pointers in the list must be
 * set before any of these touch it. Items are copies, so they stay valid after a sort or the end
 * of the list.
 */
#include "CRoofWoodCollection.h"

#include "DachModule.h"
#include "LibraryEnvironment.h"
#include "HostText.h"
#include "LibraryMessages.h"

#include "DomalTypeLibrary.h"

#include <algorithm>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// The largest list the library takes from the component.
constexpr int32_t kMaxTimberEntries = 1 << 16;

// One kind of timber, a copy that outlives its list.
class CRoofWood final : public DispatchObject {
public:
    explicit CRoofWood(const TimberEntry& entry) : DispatchObject(&Members()), m_entry(entry) {}

private:
    static const DispatchInterface& Members()
    {
        using K = DispatchKind;
        // Generic so that one helper serves fields of different types; the member pointer is
        // captured by value and applied to whichever item is asked.
        const auto get = [](auto field) {
            return [field](DispatchObject& self, DispatchCall& call) {
                call.result = Variant(static_cast<CRoofWood&>(self).m_entry.*field);
                return S_OK;
            };
        };
        static const DispatchInterface table = typelib::BuildDispatchInterface(
            *typelib::FindInterface("IRoofWood"),
            {
                {"Type", K::PropertyGet, get(&TimberEntry::kind)},
                {"Number", K::PropertyGet, get(&TimberEntry::number)},
                {"width", K::PropertyGet, get(&TimberEntry::width)},
                {"height", K::PropertyGet, get(&TimberEntry::height)},
                {"Length", K::PropertyGet, get(&TimberEntry::length)},
                {"TypeName", K::PropertyGet,
                 [](DispatchObject& self, DispatchCall& call) {
                     const char* name = static_cast<CRoofWood&>(self).m_entry.kindName;
                     // strnlen stops at the size of the field, so a name that fills it without a
                     // closing zero is still read within bounds.
                     call.result =
                         Variant(FromHostText(QByteArray(name, qsizetype(strnlen(name, sizeof(TimberEntry::kindName))))));
                     return S_OK;
                 }},
            });
        return table;
    }

    const TimberEntry m_entry;
};

} // namespace

CRoofWoodCollection::CRoofWoodCollection() : EnumerableCollection(&Members()) {}

CRoofWoodCollection::~CRoofWoodCollection()
{
    if (!IsFilled())
        return;
    // After the library's cleanup the component must not be called any more, so the list is left
    // as it is.
    if (LibraryEnvironment::CleanupDone()) {
        TraceLine(QStringLiteral("not closing DachOcxHolzliste: it's too late now!\n"));
        return;
    }
    DachOcxLoescheHolzliste(&m_list);
}

const DispatchInterface& CRoofWoodCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoofWoodCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CRoofWoodCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CRoofWoodCollection::NewEnum)},
            {"Item", K::Method, Handler(&CRoofWoodCollection::GetItem)},
            {"Sort", K::Method, Handler(&CRoofWoodCollection::Sort)},
        });
    return table;
}

void CRoofWoodCollection::Fill(int32_t reference, bool collapse, float epsilon)
{
    // Cleared first: if the component fills nothing, both pointers stay null and IsFilled answers
    // false.
    m_list = {};
    // The same field carries the collapse request in and the number of entries out, which Count
    // reads.
    m_list.countOrCollapse = collapse ? -1 : 0;
    m_list.epsilon = epsilon;
    DachOcxErzeugeHolzliste(reference, &m_list);
}

int32_t CRoofWoodCollection::Count() const
{
    // A request value of -1 left standing counts as 0, and 70000 is cut to 65536.
    return IsFilled() ? std::clamp(m_list.countOrCollapse, 0, kMaxTimberEntries) : 0;
}

Ref<DispatchObject> CRoofWoodCollection::Item(int32_t index) const
{
    const int32_t count = Count();
    if (index < 1 || index > count)
        return {};
    // order turns a place in the list into an entry number: with order 2, 0, 1, Item(1) gives
    // entries[2].
    const int32_t entry = m_list.order[index - 1];
    if (entry < 0 || entry >= count)
        return {};
    return Ref<DispatchObject>(new CRoofWood(m_list.entries[entry]));
}

// DISP_E_BADINDEX also for a place whose entry number the component gives
// outside its list: every index that gives no item.
HRESULT CRoofWoodCollection::GetItem(DispatchCall& call)
{
    const HRESULT result = GetItemInRange(call);
    // Without this test a null item would reach the client as a success.
    return result == S_OK && !call.result.AsObject() ? DISP_E_BADINDEX : result;
}

// An unfilled list has nothing the component could sort.
HRESULT CRoofWoodCollection::Sort(DispatchCall& call)
{
    if (IsFilled())
        DachOcxSortiereHolzliste(call.arguments[0].AsI4(), &m_list);
    return S_OK;
}

} // namespace dmconn
