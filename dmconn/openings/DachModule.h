#pragma once
// The host's roof component, a module of its own that the library loads by
// name (string 19) and binds 56 functions of in a fixed order. Until a
// function is found it is a stand-in of its own signature that tells the
// user (unless a binding message was shown) and answers 0. A missing module
// is reported at every attempt and tried again next time; a module that
// loaded counts as bound, also when a function was missing.
//
// The component names what it works on by opaque 32-bit values: a roof's
// data reference (0 for a new, empty construction), the construction handle
// that DachOcxOeffnen gives for it, a dormer reference, and the address of
// a timber list.
#include "DachEntries.h"

#include <QString>

#include <cstdint>

namespace dmconn {

// One binding of the component: the module and its functions. A loaded
// module stays loaded until the process ends.
class DachBinding {
public:
    // The module of the file name ("dmDach.DLL"); empty: the one string 19 names.
    explicit DachBinding(QString fileName = {});
    DachBinding(const DachBinding&) = delete;
    DachBinding& operator=(const DachBinding&) = delete;

    // Loads the module and looks its functions up; false when the module is
    // missing or lacks a function (the ones after it stay stand-ins).
    bool Bind();
    // True at once when the module is loaded, else Bind.
    bool EnsureBound();
    const DachEntries& Entries() const { return m_entries; }
    // Whether the entry was found (not its stand-in).
    template<class Entry>
    bool Has(Entry DachEntries::*entry) const
    {
        return IsBound(reinterpret_cast<const void*>(m_entries.*entry));
    }
    // For the tests' own component: entries of their own, counted as bound.
    void SetEntries(const DachEntries& entries);

private:
    static bool IsBound(const void* entry);

    QString m_fileName;
    void* m_module = nullptr;
    bool m_given = false;
    DachEntries m_entries{};
};

// The process's binding (one copy until the process ends); a test may put
// one of its own in its place (null: back to the process's).
DachBinding& Dach();
void SetDachBinding(DachBinding* binding);

bool BindDach();
bool EnsureDachBound();

// The functions the timber list and the dormers call: each answers its
// failure value without calling anything when the component cannot be
// bound (the dormer data ones also when their function is missing).
int32_t DachOcxGetGaubenID(int32_t handle, int32_t face);  // -1
int32_t DachOcxErzeugeHolzliste(int32_t reference, void* timberList20);
void DachOcxLoescheHolzliste(void* timberList20);
void DachOcxSortiereHolzliste(int32_t criterion, void* timberList20);
int32_t GaubeSetzeDaten(int32_t dormer, const void* data152);
int32_t GaubeHoleDaten(int32_t dormer, void* data152);
int32_t GaubeSetzeDatenErw(int32_t dormer, const void* data4);
int32_t GaubeHoleDatenErw(int32_t dormer, void* data4);
int32_t GaubeHoleDachDicken(int32_t dormer, int32_t roofReference, double* covering, double* construction);
int32_t GaubeSetzeDachDicken(int32_t dormer, double covering, double construction);

} // namespace dmconn
