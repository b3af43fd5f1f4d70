#pragma once
// The host's stair and window component, a module of its own that the
// library loads by name (string 18) at its first use and binds 23 functions
// of in a fixed order. Until a function is found it is a stand-in of its own
// signature that tells the user (unless a binding message was shown) and
// answers 0. A missing module is reported at every attempt and tried again
// next time; a module that loaded counts as bound, also when a function was
// missing.
#include "OpeningRecords.h"

#include <QString>

#include <cstdint>

namespace dmconn {

// The component's functions, in binding order. Stair handles and window keys
// are the component's 32-bit identities.
struct AusbEntries {
    int32_t (*treppeOcxHoleDatenAllg)(int32_t stair, void* general44);
    int32_t (*treppeOcxGetAnzahlPfostenObjekte)(int32_t* count);
    const char* (*treppeOcxGetPfostenBezeichnung)(int32_t index);
    const char* (*treppeOcxGetPfostenObjektNamen)(int32_t index);
    int32_t (*treppeOcxCreateHandlePolygonaleWendeltreppe)(int32_t kind, double height, int32_t* stair);
    int32_t (*treppen32FreeHandle)(int32_t stair);
    int32_t (*treppeOcxGetPropertysPolygonaleWendeltreppe)(int32_t stair, void* railing108, void* spiral292);
    int32_t (*treppeOcxSetPropertysPolygonaleWendeltreppe)(const void* railing108, const void* spiral292, int32_t stair);
    int32_t (*treppeOcxSetName)(const char* name, int32_t stair);
    const char* (*treppeOcxGetName)(int32_t stair);
    int32_t (*fensterOcxHoleDaten)(int32_t key, WindowConstructionRecord* record);
    int32_t (*fensterOcxSetzeDaten)(const WindowConstructionRecord* record, int32_t key);
    int32_t (*fensterOcxIsMakro)(int32_t key);
    int32_t (*fensterOcxIsTuerMakro)(int32_t key);
    int32_t (*fensterOcxGetMakroRecord)(int32_t key, int32_t* size, void** buffer);
    int32_t (*fensterOcxSetMakroRecord)(int32_t key, int32_t size, const void* bytes, int32_t preserveSize);
    int32_t (*treppeOcxHoleLaengen)(int32_t stair, double* left, double* right);
    int32_t (*treppeOcxHoleSummeStufenLaengen)(int32_t stair, int32_t which, double* sum);
    int32_t (*fensterOcxIsSchoeck)(int32_t key);
    int32_t (*fensterOcxGetSchoeckFensterLogName)(int32_t key, int32_t* capacity, char* text);
    int32_t (*fensterOcxGetSchoeckFensterFileName)(int32_t key, int32_t* capacity, char* text);
    int32_t (*fensterOcxGetSchoeckSchachtLogName)(int32_t key, int32_t* capacity, char* text);
    int32_t (*fensterOcxGetSchoeckSchachtFileName)(int32_t key, int32_t* capacity, char* text);
};

// One binding of the component: the module and its functions. A loaded
// module stays loaded until the process ends.
class AusbBinding {
public:
    // The module of the file name ("dmAusb.DLL"); empty: the one string 18 names.
    explicit AusbBinding(QString fileName = {});
    AusbBinding(const AusbBinding&) = delete;
    AusbBinding& operator=(const AusbBinding&) = delete;

    // Loads the module and looks its functions up; false when the module is
    // missing or lacks a function (the ones after it stay stand-ins).
    bool Bind();
    // True at once when the module is loaded, else Bind.
    bool EnsureBound();
    const AusbEntries& Entries() const { return m_entries; }
    // For the tests' own component: entries of their own, counted as bound.
    void SetEntries(const AusbEntries& entries);

private:
    QString m_fileName;
    void* m_module = nullptr;
    bool m_given = false;
    AusbEntries m_entries{};
};

// The process's binding (one copy until the process ends); a test may put
// one of its own in its place (null: back to the process's).
AusbBinding& Ausb();
void SetAusbBinding(AusbBinding* binding);

bool BindAusb();
bool EnsureAusbBound();

// The window functions as the window classes call them: 0 without calling
// anything when the component cannot be bound.
int32_t FensterOcxHoleDaten(int32_t key, WindowConstructionRecord* record);
int32_t FensterOcxSetzeDaten(const WindowConstructionRecord* record, int32_t key);
int32_t FensterOcxIsMakro(int32_t key);
int32_t FensterOcxIsTuerMakro(int32_t key);
int32_t FensterOcxGetMakroRecord(int32_t key, int32_t* size, void** buffer);
int32_t FensterOcxSetMakroRecord(int32_t key, int32_t size, const void* bytes, int32_t preserveSize);
int32_t FensterOcxIsSchoeck(int32_t key);
int32_t FensterOcxGetSchoeckFensterLogName(int32_t key, int32_t* capacity, char* text);
int32_t FensterOcxGetSchoeckFensterFileName(int32_t key, int32_t* capacity, char* text);
int32_t FensterOcxGetSchoeckSchachtLogName(int32_t key, int32_t* capacity, char* text);
int32_t FensterOcxGetSchoeckSchachtFileName(int32_t key, int32_t* capacity, char* text);

} // namespace dmconn
