/*
 * Calls members of a small counter object through Invoke, as an automation client would, and
 * checks the dispatching that DispatchObject does around them. The member table maps a DISPID and
 * call kind to a handler and its argument types. Invoke finds the entry, checks and converts the
 * arguments, runs the handler, and hands over result and error information. Each test has a new
 * counter that starts at 0, so an unchanged value shows that no handler ran.
 */
#include "DispatchObject.h"

#include "DispatchInterface.h"
#include "ErrorInfo.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A small object with a method, a property pair and a by-reference output.
class Counter final : public DispatchObject {
public:
    Counter();

    HRESULT Add(DispatchCall& call)
    {
        // Reads the argument as a long without a check, since Invoke has already converted it to
        // the declared VT_I4.
        m_value += call.arguments[0].AsI4();
        call.result = Variant(m_value);
        return S_OK;
    }
    HRESULT GetValue(DispatchCall& call) { call.result = Variant(m_value); return S_OK; }
    HRESULT PutValue(DispatchCall& call) { m_value = call.arguments[0].AsI4(); return S_OK; }
    HRESULT Split(DispatchCall& call)
    {
        // Integer division drops the remainder here, while the second output keeps it as a float.
        call.arguments[0].SetReferenced(Variant(m_value / 2));
        return call.arguments[1].SetReferenced(Variant(float(m_value) / 2));
    }
    HRESULT Refuse(DispatchCall&)
    {
        // Left for Invoke to collect: the handler returns only a code, and the details travel
        // beside it.
        SetErrorInfo(ErrorInfo{"Counter", "Nelze", "counter.hlp", 7});
        return E_ACCESSDENIED;
    }
    // A null out-variable, refused without a text of its own.
    HRESULT Need(DispatchCall& call) { return call.arguments[0].AsObject() ? S_OK : E_POINTER; }

    int32_t m_value = 0;
};

// The table is built once, at first use, and shared by all counters. The two entries named Value
// share DISPID 2 and differ only in their kind.
const DispatchInterface& CounterMembers()
{
    static const DispatchInterface members(
        QUuid("{7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f}"), "ICounter",
        {
            {"Add", DispatchKind::Method, 1, {VT_I4}, VT_I4, Handler(&Counter::Add)},
            {"Value", DispatchKind::PropertyGet, 2, {}, VT_I4, Handler(&Counter::GetValue)},
            {"Value", DispatchKind::PropertyPut, 2, {VT_I4}, VT_EMPTY, Handler(&Counter::PutValue)},
            {"Split", DispatchKind::Method, 3, {VT_BYREF | VT_I4, VT_BYREF | VT_R4}, VT_EMPTY, Handler(&Counter::Split)},
            {"Refuse", DispatchKind::Method, 4, {}, VT_EMPTY, Handler(&Counter::Refuse)},
            {"Need", DispatchKind::Method, 5, {VT_DISPATCH}, VT_EMPTY, Handler(&Counter::Need)},
        });
    return members;
}

Counter::Counter() : DispatchObject(&CounterMembers()) {}

class DispatchObjectTest : public ::testing::Test {
protected:
    Ref<Counter> counter{new Counter};
};

TEST_F(DispatchObjectTest, InvokesTheMemberOfTheDispid)
{
    Variant result;
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD, {Variant(int32_t(5))}, &result, nullptr), S_OK);
    EXPECT_TRUE(result == Variant(int32_t(5)));
    // Clients may ask for a method and a property get at once, and either kind may answer. The
    // string "3" is converted to a long, and the counter goes from 5 to 8.
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(QString("3"))}, &result, nullptr), S_OK);
    EXPECT_TRUE(result == Variant(int32_t(8)));
}

TEST_F(DispatchObjectTest, UnknownDispidIsMemberNotFound)
{
    Variant result;
    EXPECT_EQ(counter->Invoke(99, DISPATCH_METHOD, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
    // DISPID 1 exists, but only as a method, so a property put finds no member.
    EXPECT_EQ(counter->Invoke(1, DISPATCH_PROPERTYPUT, {Variant(int32_t(1))}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchObjectTest, PropertyGetAndPutShareTheDispid)
{
    Variant result;
    // A put has no result, so a null result pointer is accepted, as is a null error pointer.
    EXPECT_EQ(counter->Invoke(2, DISPATCH_PROPERTYPUT, {Variant(int32_t(11))}, nullptr, nullptr), S_OK);
    EXPECT_EQ(counter->Invoke(2, DISPATCH_PROPERTYGET, {}, &result, nullptr), S_OK);
    EXPECT_TRUE(result == Variant(int32_t(11)));
}

TEST_F(DispatchObjectTest, ArgumentsAreCheckedBeforeTheMemberRuns)
{
    Variant result;
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD, {}, &result, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD, {Variant(QString("x"))}, &result, nullptr), DISP_E_TYPEMISMATCH);
    // A double is convertible to a long, but 1e12 is beyond the 32-bit range. This has its own
    // code, apart from a string that is no number.
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD, {Variant(1e12)}, &result, nullptr), DISP_E_OVERFLOW);
    // An argument by reference is not converted: the handler writes into the caller's variable, so
    // a double cannot stand in for the declared long.
    Variant wrongType(0.0);
    Variant half(0.0f);
    EXPECT_EQ(counter->Invoke(3, DISPATCH_METHOD, {Variant::ByRef(&wrongType), Variant::ByRef(&half)}, nullptr, nullptr),
              DISP_E_TYPEMISMATCH);
    // None of the refused calls reached a handler.
    EXPECT_EQ(counter->m_value, 0);
}

TEST_F(DispatchObjectTest, ByReferenceArgumentsComeBackChanged)
{
    // Half of 5 is 2 as a long and 2.5 as a float, so the two outputs cannot be mixed up
    // unnoticed.
    counter->m_value = 5;
    Variant whole(int32_t(0));
    Variant half(0.0f);
    EXPECT_EQ(counter->Invoke(3, DISPATCH_METHOD, {Variant::ByRef(&whole), Variant::ByRef(&half)}, nullptr, nullptr), S_OK);
    EXPECT_TRUE(whole == Variant(int32_t(2)));
    EXPECT_TRUE(half == Variant(2.5f));
}

TEST_F(DispatchObjectTest, FailureHandsOverTheErrorInformation)
{
    ErrorInfo error;
    EXPECT_EQ(counter->Invoke(4, DISPATCH_METHOD, {}, nullptr, &error), E_ACCESSDENIED);
    EXPECT_EQ(error, (ErrorInfo{"Counter", "Nelze", "counter.hlp", 7}));
    // Invoke has taken the information out, so it cannot turn up again with a later, unrelated
    // failure.
    EXPECT_FALSE(TakeErrorInfo().has_value());
}

// A server's describer gives a bare failure its text, naming the member; a
// member's own error information stays as it is.
TEST_F(DispatchObjectTest, ABareFailureIsDescribedByTheServersDescriber)
{
    // Returning nothing leaves a failure undescribed. Here only E_POINTER gets a text.
    SetErrorDescriber([](HRESULT code, const QString& member) -> std::optional<ErrorInfo> {
        if (code != E_POINTER)
            return std::nullopt;
        return ErrorInfo{QString(), member + QStringLiteral(": prázdný objekt"), QString(), 0};
    });
    ErrorInfo bare;
    EXPECT_EQ(counter->Invoke(5, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}, nullptr, &bare), E_POINTER);
    ErrorInfo own;
    EXPECT_EQ(counter->Invoke(4, DISPATCH_METHOD, {}, nullptr, &own), E_ACCESSDENIED);
    // The describer is not tied to one object and would stay in force for later tests. Only EXPECT
    // checks stand before this line, so it is reached even when one fails.
    SetErrorDescriber({});
    ErrorInfo undescribed;
    EXPECT_EQ(counter->Invoke(5, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}, nullptr, &undescribed), E_POINTER);
    // The describer gets the member with its interface name in front, both taken from the table.
    EXPECT_EQ(bare.description, QStringLiteral("ICounter.Need: prázdný objekt"));
    EXPECT_EQ(own, (ErrorInfo{"Counter", "Nelze", "counter.hlp", 7}));
    EXPECT_EQ(undescribed, ErrorInfo{});
}

// As a released object is answered: no member runs, whatever the call.
TEST_F(DispatchObjectTest, ADisconnectedObjectAnswersEveryCallAsDisconnected)
{
    counter->Disconnect();
    // A value no member would produce here, so the last check shows that the result was left
    // untouched.
    Variant result(int32_t(-7));
    EXPECT_EQ(counter->Invoke(1, DISPATCH_METHOD, {Variant(int32_t(5))}, &result, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(counter->Invoke(2, DISPATCH_PROPERTYPUT, {Variant(int32_t(9))}, &result, nullptr), RPC_E_DISCONNECTED);
    // The disconnection is checked before the member is looked up, or this would be
    // DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ(counter->Invoke(99, DISPATCH_METHOD, {}, &result, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(counter->m_value, 0);
    EXPECT_TRUE(result == Variant(int32_t(-7)));
}

TEST_F(DispatchObjectTest, NamesAreFoundWithoutRegardToCase)
{
    DISPID dispid = 0;
    EXPECT_EQ(counter->GetIDsOfNames("sPLIT", &dispid), S_OK);
    EXPECT_EQ(dispid, 3);
    EXPECT_EQ(counter->GetIDsOfNames("Nothing", &dispid), DISP_E_UNKNOWNNAME);
    // A failed lookup overwrites the 3 of the lookup before, so a caller that ignores the code
    // does not go on with a stale DISPID.
    EXPECT_EQ(dispid, DISPID_UNKNOWN);
}

TEST_F(DispatchObjectTest, ObjectWithoutConnectionPointRefusesAdvice)
{
    uint32_t cookie = 0;
    // The counter offers no events, so a random interface id is as good as any other.
    EXPECT_EQ(counter->Advise(QUuid::createUuid(), Ref<DispatchObject>(new Counter), &cookie), CONNECT_E_NOCONNECTION);
}

} // namespace
} // namespace platform
