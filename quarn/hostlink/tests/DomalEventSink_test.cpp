/*
 * Sends the events listed in the type library to a sink that has no link and checks the answers.
 * The arguments are built from the declared parameter types, so an event added to the library is
 * tested without a change here. A copy of the values taken before the call is what they are
 * compared with afterwards.
 */
#include "DomalEventSink.h"

#include "DomalTypeLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

// A value of the declared type, as the host would pass it.
Variant ValueOf(VARTYPE type)
{
    // The reference bit is masked off, so an in/out parameter gets the same value as a plain one;
    // a type not listed here gets an empty Variant.
    switch (type & ~VT_BYREF) {
    case VT_I4:
        return Variant(int32_t(7));
    case VT_R4:
        return Variant(1.5f);
    case VT_BOOL:
        return Variant(true);
    case VT_BSTR:
        return Variant(QStringLiteral("text"));
    default:
        return Variant();
    }
}

// Every event of the interface, each with arguments of its types: a sink
// without a link answers them all and leaves the in/out values alone.
TEST(DomalEventSink, AnswersEveryEventLeavingInOutValues)
{
    const dmconn::typelib::InterfaceInfo* events = dmconn::typelib::FindInterface("_DomalEvents");
    ASSERT_NE(events, nullptr);
    Ref<DomalEventSink> sink(new DomalEventSink(nullptr));
    EXPECT_EQ(DomalEventSink::EventInterface(), QUuid::fromString(QLatin1String("{62E72980-CD37-11D1-9D47-00A0C9251384}")));
    for (const dmconn::typelib::MemberInfo& event : events->members) {
        std::vector<Variant> values;
        values.reserve(event.paramCount);
        for (const dmconn::typelib::ParamInfo& param : dmconn::typelib::Library().ParamsOf(event))
            values.push_back(ValueOf(param.vt));
        const std::vector<Variant> before = values;
        std::vector<Variant> arguments;
        // By-reference arguments point at the elements of values, so that vector has to be
        // complete before this loop and must not grow after it. Plain arguments are copies.
        for (size_t i = 0; i < values.size(); ++i) {
            const VARTYPE vt = dmconn::typelib::Library().ParamsOf(event)[i].vt;
            arguments.push_back((vt & VT_BYREF) ? ((vt & ~VT_BYREF) == VT_VARIANT ? Variant::ByRefVariant(&values[i])
                                                                                   : Variant::ByRef(&values[i]))
                                                : values[i]);
        }
        Variant result;
        EXPECT_EQ(sink->Invoke(event.dispid, DISPATCH_METHOD, arguments, &result, nullptr), S_OK) << event.name;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(values[i] == before[i]) << event.name << " argument " << i;
    }
}

} // namespace
