#pragma once
// The automation objects that the test peer serves to the bus tests.
#include "DispatchObject.h"

#include <QUuid>

namespace platform::testing {

inline constexpr char kTestHostProgId[] = "Quarn.TestHost.1";
inline const QUuid kTestEventsIid{"{5b0c1f2e-7d43-4c3a-9a51-2f4e3c1d0a11}"};

// DISPIDs of the test host.
enum TestHostMember : DISPID {
    kArgumentType = 1,   // ArgumentType(VARIANT) -> long: the VARTYPE that arrived
    kEcho = 2,           // Echo(VARIANT) -> VARIANT
    kArrayShape = 3,     // ArrayShape(VARIANT) -> BSTR: "<element type> <count>@<lower bound> ..."
    kTwice = 4,          // Twice(long, long* doubled)
    kFail = 5,           // Fail(long helpContext): error with a Czech text
    kChild = 6,          // Child -> IDispatch: the same object every time
    kNewChild = 7,       // NewChild() -> IDispatch: a new object every time
    kLiveChildren = 8,   // LiveChildren -> long
    kFireChanged = 9,    // FireChanged(long value) -> long: the in/out value the sinks left
    kAdd = 10,           // Add(long, long) -> long
    kRejectCalls = 11,   // RejectCalls(long count): the next count incoming calls are asked to retry later
    kProcessId = 12,     // ProcessId -> long: the id of the serving process
    kCallTypes = 13,     // CallTypes -> BSTR: the call types of the incoming calls since the last RejectCalls
    kScaleMatrix = 14,   // ScaleMatrix(VARIANT* matrix, float factor): every float element times factor
};

// The event DISPID of kTestEventsIid: Changed(long value, long* inOut).
constexpr DISPID kChangedEvent = 1;

Ref<DispatchObject> NewTestHost();

} // namespace platform::testing
