#pragma once
// libdmconn.so as the host loads it: by absolute path from the host's own
// folder, reached only through its exported functions.
#include "HostCallbackTables.h"
#include "HostEnvironment.h"

#include <QString>

namespace domalsim {

class SimHost;

class DmConnLibrary {
public:
    ~DmConnLibrary();

    // False (and the reason in *error) when the library or one of its
    // exports is missing.
    bool Load(const QString& path, QString* error);

    int32_t RegisterCallbacks(const SimHost& host);
    void SetDomalEnvironment(const dmconn::HostWindowEnvironment& environment);
    void Finish();
    // Any other export of the library by name; null when it has none.
    void* Export(const char* name) const;

private:
    using RegisterFunction = int32_t (*)(const dmconn::HostEnvironment*, ...);
    using EnvironmentFunction = void (*)(const dmconn::HostWindowEnvironment*);
    using FinishFunction = void (*)();

    void* m_handle = nullptr;
    RegisterFunction m_register = nullptr;
    EnvironmentFunction m_setEnvironment = nullptr;
    FinishFunction m_finish = nullptr;
};

} // namespace domalsim
