#include "DomalEventSink.h"

#include "CDomalEventHandler.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"

#include <QCoreApplication>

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

using Event = DomalEventSink::Event;

// The events that act, and what each hands on to the sink.
struct ActingEvent
{
    const char* name;
    // Called while the host's call runs: what the host passed is read now,
    // and the event keeps only values.
    Event (*receive)(DomalEventSink& sink, const std::vector<Variant>& arguments);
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

Event Acting(std::function<void(DomalEventSink&)> act, QString key = {})
{
    return Event{std::move(key), std::move(act)};
}

const ActingEvent kActingEvents[] = {
    {"ProgramExit", [](DomalEventSink&, const std::vector<Variant>&) { return Acting(&DomalEventSink::ProgramExit); }},
    {"ProjectClosed",
     [](DomalEventSink&, const std::vector<Variant>&) { return Acting(&DomalEventSink::ProjectClosed); }},
    {"ButtonChange",
     [](DomalEventSink&, const std::vector<Variant>& a) {
         return Acting([button = Value(a, 0).AsI4(), event = Value(a, 1).AsI4(),
                        pressed = Value(a, 3).AsBool() != VARIANT_FALSE](DomalEventSink& sink) {
             sink.ButtonChange(button, event, pressed);
         });
     }},
    {"HowMove",
     [](DomalEventSink&, const std::vector<Variant>& a) {
         return Acting([x = Value(a, 1).AsR4(), y = Value(a, 2).AsR4()](DomalEventSink& sink) { sink.HowMove(x, y); });
     }},
    {"HowInput",
     [](DomalEventSink&, const std::vector<Variant>& a) {
         return Acting([x = Value(a, 1).AsR4(), y = Value(a, 2).AsR4(), state = Value(a, 5).AsI4()](
                           DomalEventSink& sink) { sink.HowInput(x, y, state); });
     }},
    // A later project change makes an earlier one that waits needless.
    {"NewCurrentProject",
     [](DomalEventSink&, const std::vector<Variant>&) {
         return Acting(&DomalEventSink::NewCurrentProject, QStringLiteral("NewCurrentProject"));
     }},
    // The changed element is read from the notice's object now; notices of
    // one element that wait are handled once, with the newest values.
    {"ChangeNotify",
     [](DomalEventSink& sink, const std::vector<Variant>& a) {
         const std::optional<CDomalEventHandler::ChangedElement> changed =
             sink.ReadChange(HostObject(Value(a, 0).AsObject()));
         if (!changed)
             return Event{};
         return Acting([changed = *changed](DomalEventSink& waiting) { waiting.ElementChanged(changed); },
                       QStringLiteral("ChangeNotify %1 %2").arg(changed->elementId).arg(changed->sideIndex));
     }},
    {"Object3DDoubleClicked",
     [](DomalEventSink& sink, const std::vector<Variant>& a) {
         const std::optional<QString> name = sink.ReadObjectName(HostObject(Value(a, 0).AsObject()));
         if (!name)
             return Event{};
         return Acting([name = *name](DomalEventSink& waiting) { waiting.Object3DDoubleClicked(name); },
                       QStringLiteral("Object3DDoubleClicked ") + *name);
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
                    handler = [receive = acting.receive, isMove = std::strcmp(event.name, "HowMove") == 0](
                                  DispatchObject& self, DispatchCall& call) {
                        auto& sink = static_cast<DomalEventSink&>(self);
                        sink.Receive(receive(sink, Values(call.arguments)), isMove);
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

// The last hold's end lets the waiting events run, once the operation that
// held them has returned to the event loop.
DomalEventSink::Hold::~Hold()
{
    if (m_sink && --m_sink->m_holds == 0)
        m_sink->HandleWaitingSoon();
}

// A laying holds the events from its beginning to its end, as every other
// operation that must not be interrupted does.
bool DomalEventSink::Busy() const { return m_holds > 0; }

void DomalEventSink::Handle(const std::function<void(DomalEventSink&)>& event)
{
    const Hold handling(this);
    event(*this);
}

void DomalEventSink::Receive(Event event, bool isMove)
{
    if (!event.act)
        return;
    if (m_waiting.empty() && !Busy()) {
        Handle(event.act);
        return;
    }
    if (isMove)
        return;
    // One waiting event per object: the queue stays as long as the objects
    // that changed, however many notices the host sends.
    if (!event.key.isEmpty()) {
        for (Event& waiting : m_waiting) {
            if (waiting.key == event.key) {
                waiting.act = std::move(event.act);
                return;
            }
        }
    }
    m_waiting.push_back(std::move(event));
}

void DomalEventSink::HandleWaiting()
{
    while (!m_waiting.empty() && !Busy()) {
        const Event event = std::move(m_waiting.front());
        m_waiting.pop_front();
        Handle(event.act);
    }
}

// The queued call holds the sink, which the host may have let go meanwhile.
void DomalEventSink::HandleWaitingSoon()
{
    if (m_waiting.empty() || m_handlingSoon)
        return;
    m_handlingSoon = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [sink = Ref<DomalEventSink>(this)] {
            sink->m_handlingSoon = false;
            sink->HandleWaiting();
        },
        Qt::QueuedConnection);
}

std::optional<CDomalEventHandler::ChangedElement> DomalEventSink::ReadChange(const HostObject& object) const
{
    if (!m_link || object.IsNull())
        return std::nullopt;
    return m_link->ReadChangedElement(object);
}

std::optional<QString> DomalEventSink::ReadObjectName(const HostObject& object) const
{
    if (!m_link || object.IsNull())
        return std::nullopt;
    return object.String(dmconn::dispid::IObject3D::Name);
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

void DomalEventSink::ElementChanged(const CDomalEventHandler::ChangedElement& changed)
{
    if (m_link)
        m_link->OnElementChanged(changed);
}

void DomalEventSink::Object3DDoubleClicked(const QString& name)
{
    if (m_link)
        m_link->OnObject3DDoubleClicked(name);
}
