/*
 * Keeps one borrowed pointer to the services; callers must expect null while none is set.
 */
#include "DomalObjectServices.h"

namespace dmconn {

namespace {

DomalObjectServices* g_services = nullptr;

} // namespace

void SetDomalObjectServices(DomalObjectServices* services)
{
    g_services = services;
}

DomalObjectServices* CurrentDomalObjectServices()
{
    return g_services;
}

} // namespace dmconn
