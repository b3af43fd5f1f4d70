/*
 * Provides an automation object whose members each exercise one side of a call: argument types,
 * arrays, by-reference results, errors, object lifetime, events and message filters.
 * TestHostMembers ties names, ids and signatures to the handlers, and the constructor passes that
 * table to DispatchObject. A handler reads call.arguments and answers in call.result or through a
 * referenced argument. Some calls prepare state for later ones: RejectCalls installs the filter
 * that CallTypes reports on, and the children handed out show up in LiveChildren.
 */
#include "AutomationTestHost.h"

#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "ErrorInfo.h"
#include "MessageFilter.h"
#include "SafeArray.h"

#include <QCoreApplication>
#include <QStringList>

namespace platform::testing {

namespace {

// Counts the children of the whole process. Each host keeps one, so with a single host and one
// outstanding NewChild the count is 2.
int g_liveChildren = 0;

class TestChild final : public DispatchObject {
public:
    TestChild() { ++g_liveChildren; }
    ~TestChild() override { --g_liveChildren; }
};

// Notes the type of every incoming call and asks the first ones to retry later.
class RejectingFilter final : public MessageFilter {
public:
    // The number of incoming calls to turn away; with 0 none is.
    explicit RejectingFilter(int count) : m_left(count) {}
    uint32_t HandleInComingCall(uint32_t callType, const QString&, uint32_t, const InterfaceInfo*) override
    {
        callTypes.append(QString::number(callType));
        // The counter is compared before it drops: starting from 2, the first two calls are told
        // to retry and the third is handled.
        return m_left-- > 0 ? SERVERCALL_RETRYLATER : SERVERCALL_ISHANDLED;
    }
    // An outgoing call that is rejected is given up at once, without another try.
    uint32_t RetryRejectedCall(const QString&, uint32_t, uint32_t) override { return RETRY_CANCEL; }
    uint32_t MessagePending(const QString&, uint32_t, uint32_t) override { return PENDINGMSG_WAITNOPROCESS; }

    QStringList callTypes;

private:
    int m_left;
};

// Gives the element type number, then count@lower bound for each dimension. A VT_I4 array of 3
// elements from 1 by 2 elements from 0 reads "3 3@1 2@0".
QString ShapeOf(const Variant& value)
{
    const SafeArray* array = value.AsArray();
    if (!array)
        return QStringLiteral("no array");
    QStringList words{QString::number(array->ElementType())};
    for (const SafeArrayBound& bound : array->Bounds())
        words.append(QStringLiteral("%1@%2").arg(bound.elements).arg(bound.lowerBound));
    return words.join(u' ');
}

class TestHost final : public DispatchObject {
public:
    TestHost();

    // The host has a single event interface; any other id gets null. The returned pointer refers
    // to a member, so it is valid only while the host lives.
    ConnectionPoint* FindConnectionPoint(const QUuid& iid) override
    {
        return iid == m_changed.EventInterface() ? &m_changed : nullptr;
    }

    HRESULT ArgumentType(DispatchCall& call) { call.result = Variant(int32_t(call.arguments[0].Type())); return S_OK; }
    HRESULT Echo(DispatchCall& call) { call.result = call.arguments[0]; return S_OK; }
    HRESULT ArrayShape(DispatchCall& call) { call.result = Variant(ShapeOf(call.arguments[0])); return S_OK; }
    // Answers through its second argument: 21 in the first leaves 42 in the caller's variable, and
    // the call has no result.
    HRESULT Twice(DispatchCall& call)
    {
        return call.arguments[1].SetReferenced(Variant(call.arguments[0].AsI4() * 2));
    }
    // The error information is set before the failure code is returned. The argument comes back as
    // the help context, so a test can check that a number of its own made the trip.
    HRESULT Fail(DispatchCall& call)
    {
        SetErrorInfo(ErrorInfo{QString::fromLatin1(kTestHostProgId), QStringLiteral("Soubor nebyl nalezen!"),
                               QStringLiteral("/usr/share/domal/domal.hlp"), uint32_t(call.arguments[0].AsI4())});
        return DISP_E_EXCEPTION;
    }
    // Hands out the same object on each call, whereas NewChild makes one that the host does not
    // keep.
    HRESULT Child(DispatchCall& call) { call.result = Variant(m_child); return S_OK; }
    HRESULT NewChild(DispatchCall& call) { call.result = Variant(Ref<DispatchObject>(new TestChild)); return S_OK; }
    HRESULT LiveChildren(DispatchCall& call) { call.result = Variant(int32_t(g_liveChildren)); return S_OK; }
    // The sinks get the argument and a reference to a local variable that starts at 0. Whatever is
    // left in it becomes the result, so 0 comes back when nothing writes to it.
    HRESULT FireChanged(DispatchCall& call)
    {
        Variant inOut(int32_t(0));
        m_changed.Fire(kChangedEvent, {call.arguments[0], Variant::ByRef(&inOut)});
        call.result = inOut;
        return S_OK;
    }
    HRESULT Add(DispatchCall& call)
    {
        call.result = Variant(call.arguments[0].AsI4() + call.arguments[1].AsI4());
        return S_OK;
    }
    // Changes the referenced matrix in place, so the caller sees the scaled values without a
    // result.
    HRESULT ScaleMatrix(DispatchCall& call)
    {
        SafeArray* matrix = call.arguments[0].Referenced()->AsArray();
        if (!matrix || matrix->ElementType() != VT_R4)
            return DISP_E_TYPEMISMATCH;
        // One running index covers all dimensions, because the elements are addressed in storage
        // order.
        for (std::size_t i = 0; i < matrix->ElementCount(); ++i)
            matrix->Put(i, Variant(matrix->At(i).AsR4() * call.arguments[1].AsR4()));
        return S_OK;
    }
    HRESULT ProcessId(DispatchCall& call)
    {
        call.result = Variant(int32_t(QCoreApplication::applicationPid()));
        return S_OK;
    }
    // Each call makes a new filter, which restarts both the countdown and the list of call types.
    // The host keeps a reference so that CallTypes can read it later.
    HRESULT RejectCalls(DispatchCall& call)
    {
        m_filter = Ref<RejectingFilter>(new RejectingFilter(call.arguments[0].AsI4()));
        return CoRegisterMessageFilter(m_filter, nullptr);
    }
    // Empty until RejectCalls has installed a filter.
    HRESULT CallTypes(DispatchCall& call)
    {
        call.result = Variant(m_filter ? m_filter->callTypes.join(u' ') : QString());
        return S_OK;
    }

private:
    ConnectionPoint m_changed{kTestEventsIid};
    Ref<DispatchObject> m_child{new TestChild};
    Ref<RejectingFilter> m_filter;
};

// The table is built on the first call and then shared by all hosts. The argument types must fit
// what the handlers read, as they index call.arguments without checking the count.
const DispatchInterface& TestHostMembers()
{
    using K = DispatchKind;
    static const DispatchInterface members(
        QUuid("{0d6d6f0e-2c1b-4a8e-8f3e-6b1a2c3d4e5f}"), QStringLiteral("ITestHost"),
        {
            {QStringLiteral("ArgumentType"), K::Method, kArgumentType, {VT_VARIANT}, VT_I4, Handler(&TestHost::ArgumentType)},
            {QStringLiteral("Echo"), K::Method, kEcho, {VT_VARIANT}, VT_VARIANT, Handler(&TestHost::Echo)},
            {QStringLiteral("ArrayShape"), K::Method, kArrayShape, {VT_VARIANT}, VT_BSTR, Handler(&TestHost::ArrayShape)},
            {QStringLiteral("Twice"), K::Method, kTwice, {VT_I4, VT_BYREF | VT_I4}, VT_EMPTY, Handler(&TestHost::Twice)},
            {QStringLiteral("Fail"), K::Method, kFail, {VT_I4}, VT_EMPTY, Handler(&TestHost::Fail)},
            {QStringLiteral("Child"), K::PropertyGet, kChild, {}, VT_DISPATCH, Handler(&TestHost::Child)},
            {QStringLiteral("NewChild"), K::Method, kNewChild, {}, VT_DISPATCH, Handler(&TestHost::NewChild)},
            {QStringLiteral("LiveChildren"), K::PropertyGet, kLiveChildren, {}, VT_I4, Handler(&TestHost::LiveChildren)},
            {QStringLiteral("FireChanged"), K::Method, kFireChanged, {VT_I4}, VT_I4, Handler(&TestHost::FireChanged)},
            {QStringLiteral("Add"), K::Method, kAdd, {VT_I4, VT_I4}, VT_I4, Handler(&TestHost::Add)},
            {QStringLiteral("RejectCalls"), K::Method, kRejectCalls, {VT_I4}, VT_EMPTY, Handler(&TestHost::RejectCalls)},
            {QStringLiteral("ProcessId"), K::PropertyGet, kProcessId, {}, VT_I4, Handler(&TestHost::ProcessId)},
            {QStringLiteral("ScaleMatrix"), K::Method, kScaleMatrix, {VT_BYREF | VT_VARIANT, VT_R4}, VT_EMPTY,
             Handler(&TestHost::ScaleMatrix)},
            {QStringLiteral("CallTypes"), K::PropertyGet, kCallTypes, {}, VT_BSTR, Handler(&TestHost::CallTypes)},
        });
    return members;
}

// Defined after the table function, which needs the complete class to take the addresses of its
// handlers.
TestHost::TestHost() : DispatchObject(&TestHostMembers()) {}

} // namespace

// Each call makes a separate host with its own child and event connections.
Ref<DispatchObject> NewTestHost()
{
    return Ref<DispatchObject>(new TestHost);
}

} // namespace platform::testing
