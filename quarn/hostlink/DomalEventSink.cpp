#include "DomalEventSink.h"

#include "CDomalEventHandler.h"

#include "DomalTypeLibrary.h"

#include <cstring>

using namespace platform;

namespace {

const dmconn::typelib::InterfaceInfo& EventsInfo()
{
    return *dmconn::typelib::FindInterface("_DomalEvents");
}

const DispatchInterface& EventTable()
{
    static const DispatchInterface table = [] {
        std::vector<dmconn::typelib::MemberHandler> handlers;
        for (const dmconn::typelib::MemberInfo& event : EventsInfo().members) {
            DispatchHandler handler = [](DispatchObject&, DispatchCall&) { return S_OK; };
            if (std::strcmp(event.name, "ProgramExit") == 0) {
                handler = [](DispatchObject& self, DispatchCall&) {
                    static_cast<DomalEventSink&>(self).ProgramExit();
                    return S_OK;
                };
            } else if (std::strcmp(event.name, "ProjectClosed") == 0) {
                handler = [](DispatchObject& self, DispatchCall&) {
                    static_cast<DomalEventSink&>(self).ProjectClosed();
                    return S_OK;
                };
            }
            handlers.push_back({event.name, event.kind, std::move(handler)});
        }
        return dmconn::typelib::BuildDispatchInterface(EventsInfo(), handlers);
    }();
    return table;
}

} // namespace

QUuid DomalEventSink::EventInterface()
{
    return QUuid::fromString(QLatin1String(EventsInfo().iid));
}

DomalEventSink::DomalEventSink(CDomalEventHandler* link) : DispatchObject(&EventTable()), m_link(link) {}

void DomalEventSink::ProgramExit()
{
    if (m_link)
        m_link->Disconnect();
}

void DomalEventSink::ProjectClosed()
{
    if (m_link)
        m_link->projectClosed = true;
}
