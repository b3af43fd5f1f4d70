#include "DomalEventSink.h"

#include "CDomalEventHandler.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"

#include <cstring>

using namespace platform;

namespace {

const dmconn::typelib::InterfaceInfo& EventsInfo()
{
    return *dmconn::typelib::FindInterface("_DomalEvents");
}

// An argument of an event as a value, also when the host passed it by reference.
const Variant& Value(const std::vector<Variant>& arguments, size_t index)
{
    static const Variant none;
    if (index >= arguments.size())
        return none;
    const Variant* referenced = arguments[index].Referenced();
    return referenced ? *referenced : arguments[index];
}

// The events that act, and what each hands on to the sink.
struct ActingEvent
{
    const char* name;
    void (*forward)(DomalEventSink& sink, const std::vector<Variant>& arguments);
};

const ActingEvent kActingEvents[] = {
    {"ProgramExit", [](DomalEventSink& sink, const std::vector<Variant>&) { sink.ProgramExit(); }},
    {"ProjectClosed", [](DomalEventSink& sink, const std::vector<Variant>&) { sink.ProjectClosed(); }},
    {"ButtonChange",
     [](DomalEventSink& sink, const std::vector<Variant>& a) {
         sink.ButtonChange(Value(a, 0).AsI4(), Value(a, 1).AsI4(), Value(a, 3).AsBool() != VARIANT_FALSE);
     }},
    {"HowMove", [](DomalEventSink& sink,
                   const std::vector<Variant>& a) { sink.HowMove(Value(a, 1).AsR4(), Value(a, 2).AsR4()); }},
    {"HowInput",
     [](DomalEventSink& sink, const std::vector<Variant>& a) {
         sink.HowInput(Value(a, 1).AsR4(), Value(a, 2).AsR4(), Value(a, 5).AsI4());
     }},
    {"NewCurrentProject", [](DomalEventSink& sink, const std::vector<Variant>&) { sink.NewCurrentProject(); }},
    {"ChangeNotify",
     [](DomalEventSink& sink, const std::vector<Variant>& a) { sink.ChangeNotify(HostObject(Value(a, 0).AsObject())); }},
    {"Object3DDoubleClicked",
     [](DomalEventSink& sink, const std::vector<Variant>& a) {
         sink.Object3DDoubleClicked(HostObject(Value(a, 0).AsObject()));
     }},
};

const DispatchInterface& EventTable()
{
    static const DispatchInterface table = [] {
        std::vector<dmconn::typelib::MemberHandler> handlers;
        for (const dmconn::typelib::MemberInfo& event : EventsInfo().members) {
            DispatchHandler handler = [](DispatchObject&, DispatchCall&) { return S_OK; };
            for (const ActingEvent& acting : kActingEvents)
                if (std::strcmp(event.name, acting.name) == 0)
                    handler = [forward = acting.forward](DispatchObject& self, DispatchCall& call) {
                        forward(static_cast<DomalEventSink&>(self), call.arguments);
                        return S_OK;
                    };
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

void DomalEventSink::ButtonChange(int32_t buttonId, int32_t event, bool pressed)
{
    if (m_link)
        m_link->OnButtonChange(buttonId, event, pressed);
}

void DomalEventSink::HowMove(float x, float y)
{
    if (!m_link)
        return;
    switch (m_link->ToolState()) {
    case CDomalEventHandler::kToolWalls:
        m_link->TrackRubberBand(x, y);
        break;
    case CDomalEventHandler::kToolNone:
        break;
    default:
        m_link->OnHowMove(x, y);
        break;
    }
}

void DomalEventSink::HowInput(float x, float y, int32_t state)
{
    if (m_link)
        m_link->OnHowInput(x, y, state);
}

void DomalEventSink::NewCurrentProject()
{
    if (m_link)
        m_link->OnNewCurrentProject();
}

void DomalEventSink::ChangeNotify(const HostObject& object)
{
    if (m_link && !object.IsNull())
        m_link->OnChangeNotify(object);
}

void DomalEventSink::Object3DDoubleClicked(const HostObject& object)
{
    if (!m_link || object.IsNull())
        return;
    if (const std::optional<QString> name = object.String(dmconn::dispid::IObject3D::Name))
        m_link->OnObject3DDoubleClicked(*name);
}
