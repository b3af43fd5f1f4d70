#include "DomalEventSink.h"

#include "CDomalEventHandler.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"

#include "doc/CQuarnDoc.h"

#include <QTimer>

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

// How often a waiting event looks whether the document is still busy.
constexpr int kLookAgainMs = 100;

// The events that act, and what each hands on to the sink.
struct ActingEvent
{
    const char* name;
    void (*forward)(DomalEventSink& sink, const std::vector<Variant>& arguments);
};

// The arguments as values: a waiting event outlives the host's call and the
// variables its references point to.
std::vector<Variant> Values(const std::vector<Variant>& arguments)
{
    std::vector<Variant> values;
    values.reserve(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
        values.push_back(Value(arguments, i));
    return values;
}

// A laying whose progress lets events through runs in the link's document.
bool DocumentBusy(const CDomalEventHandler* link)
{
    const CQuarnDoc* document = link ? link->Environment().document : nullptr;
    return document && document->IsLayingRunning();
}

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
                    handler = [forward = acting.forward, isMove = std::strcmp(event.name, "HowMove") == 0](
                                  DispatchObject& self, DispatchCall& call) {
                        static_cast<DomalEventSink&>(self).Receive(
                            [forward, values = Values(call.arguments)](DomalEventSink& sink) {
                                forward(sink, values);
                            },
                            isMove);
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

DomalEventSink::Hold::Hold(DomalEventSink* sink) : m_sink(sink)
{
    if (m_sink)
        ++m_sink->m_holds;
}

DomalEventSink::Hold::~Hold()
{
    if (m_sink)
        --m_sink->m_holds;
}

bool DomalEventSink::Busy() const
{
    return m_holds > 0 || DocumentBusy(m_link);
}

void DomalEventSink::Handle(const std::function<void(DomalEventSink&)>& event)
{
    const Hold handling(this);
    event(*this);
}

void DomalEventSink::Receive(std::function<void(DomalEventSink&)> event, bool isMove)
{
    if (m_waiting.empty() && !Busy()) {
        Handle(event);
        return;
    }
    if (isMove)
        return;
    m_waiting.push_back(std::move(event));
    LookAgainLater();
}

void DomalEventSink::HandleWaiting()
{
    while (!m_waiting.empty() && !Busy()) {
        const std::function<void(DomalEventSink&)> event = std::move(m_waiting.front());
        m_waiting.pop_front();
        Handle(event);
    }
    if (!m_waiting.empty())
        LookAgainLater();
}

// The timer holds the sink, which the host may have let go meanwhile.
void DomalEventSink::LookAgainLater()
{
    if (m_lookingAgain)
        return;
    m_lookingAgain = true;
    QTimer::singleShot(kLookAgainMs, [sink = Ref<DomalEventSink>(this)] {
        sink->m_lookingAgain = false;
        sink->HandleWaiting();
    });
}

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
