/*
 * Loads the link library at run time and forwards the host's calls to functions looked up in it by
 * name. Load has to succeed before RegisterCallbacks, SetDomalEnvironment or Finish, because these
 * call the pointers it stored without checking them. Export finds further functions on demand.
 */
#include "DmConnLibrary.h"

#include "SimHost.h"

#include <QFile>

#include <dlfcn.h>

namespace domalsim {

namespace {

using Table = const dmconn::HostFunction*;
using RegisterExport = int32_t (*)(const dmconn::HostEnvironment*, Table, Table, Table, Table, Table, Table, Table,
                                   Table, Table, Table, Table, Table, Table, Table, Table, Table, Table, Table, Table,
                                   Table, Table, Table);

} // namespace

DmConnLibrary::~DmConnLibrary()
{
    // The library stays mapped until the process ends: objects it handed to
    // Qt (the bus endpoint's meta-objects) may be touched until then.
}

bool DmConnLibrary::Load(const QString& path, QString* error)
{
    // RTLD_NOW resolves the library's function references here, so an unresolved one fails in Load
    // and not at some later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries
    // loaded later.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    m_register = reinterpret_cast<RegisterFunction>(dlsym(m_handle, "dqLinkRegisterCallbacks"));
    m_setEnvironment = reinterpret_cast<EnvironmentFunction>(dlsym(m_handle, "dqLinkSetDomalEnvironment"));
    m_finish = reinterpret_cast<FinishFunction>(dlsym(m_handle, "dqLinkFinish"));
    if (!m_register || !m_setEnvironment || !m_finish) {
        *error = QStringLiteral("%1 lacks an export of the host link").arg(path);
        return false;
    }
    return true;
}

int32_t DmConnLibrary::RegisterCallbacks(const SimHost& host)
{
    // The stored type is variadic, so the cast gives the call its fixed parameter list: the
    // environment, then 22 tables in index order, 0 to 21.
    const auto call = reinterpret_cast<RegisterExport>(m_register);
    return call(&host.Environment(), host.Table(0), host.Table(1), host.Table(2), host.Table(3), host.Table(4),
                host.Table(5), host.Table(6), host.Table(7), host.Table(8), host.Table(9), host.Table(10),
                host.Table(11), host.Table(12), host.Table(13), host.Table(14), host.Table(15), host.Table(16),
                host.Table(17), host.Table(18), host.Table(19), host.Table(20), host.Table(21));
}

void DmConnLibrary::SetDomalEnvironment(const dmconn::HostWindowEnvironment& environment)
{
    m_setEnvironment(&environment);
}

void DmConnLibrary::Finish() { m_finish(); }

// In glibc a null handle means RTLD_DEFAULT, which would search the whole process, hence the test.
void* DmConnLibrary::Export(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

} // namespace domalsim
