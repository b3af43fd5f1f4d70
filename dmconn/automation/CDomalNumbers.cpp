// The application's members that parse, format and step numbers as the
// host's own dialogs do, through the number functions of the host program.
#include "CDomal.h"

#include "HostNumberFunctions.h"
#include "HostText.h"
#include "HostTextBuffer.h"

#include <vector>

namespace dmconn {

using namespace platform;

namespace {

// Formatting tries buffers from this size, doubling while below the limit.
constexpr int32_t kFirstTextBufferSize = 256;
// The limit itself is not reached by doubling from 256: the last size tried is 131072, as 262144
// is already past it.
constexpr int32_t kTextBufferSizeLimit = 200000;

// A client's text for the host: a null text stays a null pointer.
struct HostTextArgument {
    // The null state is noted apart from the bytes, because constData() of a QByteArray is never a
    // null pointer and could not show it.
    explicit HostTextArgument(const QString& text) : isNull(text.isNull()), bytes(ToHostText(text)) {}
    // The pointer belongs to bytes, so the argument object must outlive the host call that reads
    // it. An empty text that is not null gives a pointer to "".
    const char* Get() const { return isNull ? nullptr : bytes.constData(); }

    bool isNull;
    QByteArray bytes;
};

} // namespace

// Appends to the handlers already collected, leaving those in place. The handlers read
// call.arguments by fixed position and do not check the count themselves.
void CDomal::AddNumberMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"StringToDouble", K::Method, Handler(&CDomal::StringToDouble)},
                        {"DoubleToString", K::Method, Handler(&CDomal::DoubleToString)},
                        {"GetEditSpinFactor", K::Method, Handler(&CDomal::GetEditSpinFactor)},
                        {"GetSpinAutoRepeatFactor", K::Method, Handler(&CDomal::GetSpinAutoRepeatFactor)},
                        {"GetSpinEditChangeValue", K::Method, Handler(&CDomal::GetSpinEditChangeValue)},
                    });
}

// Argument 1 is both input and output: its present value goes to the host as the starting value,
// and whatever stands there after the call is written back. Without the host function it comes
// back unchanged as a double, and the result is false.
HRESULT CDomal::StringToDouble(DispatchCall& call)
{
    const HostNumberFunctions& host = BindHostNumberFunctions();
    const HostTextArgument text(call.arguments[0].AsString());
    double value = call.arguments[1].Referenced() ? call.arguments[1].Referenced()->AsR8() : 0.0;
    // The function pointer is tested first, so a host that lacks it counts as a failed parse, not
    // as an error of the call.
    const bool parsed = host.stringToDouble && host.stringToDouble(text.Get(), &value) != 0;
    call.arguments[1].SetReferenced(Variant(value));
    call.result = Variant(parsed);
    return S_OK;
}

// The host's text may not fit the first buffers: each failure tries one of
// twice the size.
HRESULT CDomal::DoubleToString(DispatchCall& call)
{
    const HostNumberFunctions& host = BindHostNumberFunctions();
    const double value = call.arguments[0].AsR8();
    const int32_t decimals = call.arguments[1].AsI4();
    const int32_t rightTrim = call.arguments[2].AsBool() != VARIANT_FALSE ? 1 : 0;
    // The failure answer is set up first: false and an empty text. Both later returns without a
    // text rely on it.
    call.result = Variant(false);
    call.arguments[3].SetReferenced(Variant(QString()));
    if (!host.doubleToString)
        return S_OK;
    // The sizes run 256, 512, 1024 and so on to 131072, ten tries at most. A failure for another
    // reason than space also goes through all of them before the answer stays false.
    for (int32_t size = kFirstTextBufferSize; size < kTextBufferSizeLimit; size *= 2) {
        // A fresh, zero-filled buffer for each try, so that nothing of a failed shorter attempt is
        // left in the text.
        std::vector<char> buffer(std::size_t(size), '\0');
        if (host.doubleToString(value, decimals, rightTrim, buffer.data(), size) != 0) {
            call.result = Variant(true);
            call.arguments[3].SetReferenced(Variant(HostBufferText(buffer)));
            return S_OK;
        }
    }
    return S_OK;
}

HRESULT CDomal::GetEditSpinFactor(DispatchCall& call)
{
    const HostNumberFunctions& host = BindHostNumberFunctions();
    const HostTextArgument text(call.arguments[0].AsString());
    // A missing host function gives 0.0, which a client cannot tell from a zero factor the host
    // computed.
    call.result = Variant(host.editSpinFactor
                              ? host.editSpinFactor(text.Get(), call.arguments[1].AsI4(), call.arguments[2].AsI4())
                              : 0.0);
    return S_OK;
}

HRESULT CDomal::GetSpinAutoRepeatFactor(DispatchCall& call)
{
    const HostNumberFunctions& host = BindHostNumberFunctions();
    // A VARIANT_BOOL is true for anything but zero, VARIANT_TRUE being -1; the host gets a plain 1
    // or 0.
    const int32_t forIncrement = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
    call.result = Variant(host.autoRepeatFactor ? host.autoRepeatFactor(forIncrement) : 0.0);
    return S_OK;
}

// The new display text takes at most twice the characters of the old one
// and a number's worth more.
HRESULT CDomal::GetSpinEditChangeValue(DispatchCall& call)
{
    const HostNumberFunctions& host = BindHostNumberFunctions();
    const std::vector<Variant>& a = call.arguments;
    const QString editText = a[0].AsString();
    const HostTextArgument text(editText);
    // A local copy, as the host takes this value by address; what it may write there does not go
    // back to the client.
    double exactValue = a[3].AsR8();
    const bool useExactValue = a[4].AsBool() != VARIANT_FALSE;
    // For the five characters of "12.50" this gives 2 * 5 + 40 = 50 bytes, and an empty text still
    // gets 40.
    std::vector<char> buffer(std::size_t(2 * editText.size() + 40), '\0');
    int32_t newStart = 0;
    int32_t newEnd = 0;
    double newValue = 0.0;
    if (host.changeValue) {
        // The exact value is passed only when argument 4 asks for it; a null pointer tells the
        // host there is none. The buffer goes with its size, and the new selection comes back
        // through the last two pointers.
        newValue = host.changeValue(text.Get(), a[1].AsI4(), a[2].AsI4(), useExactValue ? &exactValue : nullptr,
                                    a[5].AsR8(), a[6].AsR8(), a[7].AsR8(), a[8].AsR8(), a[9].AsI4(),
                                    a[10].AsBool() != VARIANT_FALSE ? 1 : 0, buffer.data(), int32_t(buffer.size()),
                                    &newStart, &newEnd);
    }
    // All three output arguments are written in either case. Without the host function they are an
    // empty text and the positions 0 and 0, and the result is 0.0.
    a[11].SetReferenced(host.changeValue ? Variant(HostBufferText(buffer)) : Variant(QString()));
    a[12].SetReferenced(Variant(newStart));
    a[13].SetReferenced(Variant(newEnd));
    call.result = Variant(newValue);
    return S_OK;
}

} // namespace dmconn
