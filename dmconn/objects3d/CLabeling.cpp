/*
 * Presents a labeling to dispatch clients as ILabeling and hides that its angle and text are kept
 * differently before and after placing. The accessors for both ask IsDetached first: a detached
 * labeling uses its degrees and m_text, the others the record's radians and the host's text.
 * PrepareForHost is the bridge, turning the detached form into what the host takes. The remaining
 * properties go through the base class's generic handlers or the LabelFont.
 */
#include "CLabeling.h"

#include "HostText.h"

#include "DomalTypeLibrary.h"

#include <cmath>
#include <limits>

namespace dmconn {

using namespace platform;

namespace {
// The host's own value of pi for labeling angles (bits 0x40490FDA).
constexpr float kHostPi = 3.1415925f;

} // namespace

// The font object works on the record's font field through a reader and a writer, so it needs no
// font data from this class.
CLabeling::CLabeling()
    : CAnnotation(&Members(), kSlots, kPlaceSlot, offsetof(R, position), 2),
      m_font(LabelFontRead(HOST_FIELD(R, font)), LabelFontWrite(HOST_FIELD(R, font)))
{
}

// Cuts toward zero instead of rounding: 1.0 radian is 57.29 degrees and gives 57, -1.0 gives -57.
// RadiansOf(57) then gives about 0.9948, so a detached labeling does not return the exact angle a
// client put.
int32_t CLabeling::DegreesOf(float radians)
{
    const float degrees = std::trunc(radians * 180.0f / kHostPi);
    // A client's angle beyond any whole number of degrees (an infinity) is
    // kept at the nearer end, NaN as 0: a cast past int32_t is undefined.
    constexpr float kBeyond = 2147483648.0f;
    // The lower bound is included and the upper is not, since -2147483648 fits an int32_t and
    // 2147483648 does not. NaN fails both comparisons and falls through to its own test.
    if (degrees >= -kBeyond && degrees < kBeyond)
        return int32_t(degrees);
    if (std::isnan(degrees))
        return 0;
    return degrees > 0.0f ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

float CLabeling::RadiansOf(int32_t degrees) { return float(degrees) * kHostPi / 180.0f; }

// The host keeps radians for placed labelings and copies the text during
// the call.
QByteArray CLabeling::PrepareForHost(R& record)
{
    // Both forms of the angle are then in the record; the radians are derived here because a put
    // on a detached labeling sets the degrees alone.
    record.angleRadians = RadiansOf(record.angleDegrees);
    QByteArray text = ToHostText(m_text);
    // The pointer leads into the returned array, so the caller has to keep that array until the
    // host call is over.
    record.text = m_text.isEmpty() ? nullptr : text.constData();
    return text;
}

HRESULT CLabeling::GetText(DispatchCall& call)
{
    // The order covers three states: the object's own text while detached, an empty string for the
    // default, and otherwise the text read from the host.
    if (IsDetached())
        call.result = Variant(m_text);
    else if (HostHandle() == -1)
        call.result = Variant(QString());
    else
        call.result = Variant(FromHostText(ReadData().text));
    return S_OK;
}

// The default labeling has no text: a put is ignored.
HRESULT CLabeling::PutText(DispatchCall& call)
{
    if (IsDetached()) {
        m_text = call.arguments[0].AsString();
        return S_OK;
    }
    if (HostHandle() == -1)
        return S_OK;
    // Held in a local so that the bytes outlive Change; the record gets only a pointer to them.
    const QByteArray text = ToHostText(call.arguments[0].AsString());
    return Change([&text](R& record) { record.text = text.constData(); });
}

const DispatchInterface& CLabeling::Members()
{
    using K = DispatchKind;
    const RecordField<R, int32_t> colour{offsetof(R, color)};
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ILabeling"),
        {
            {"Angle", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& labeling = static_cast<CLabeling&>(self);
                 const float angle = call.arguments[0].AsR4();
                 const bool detached = labeling.IsDetached();
                 // The state is taken before Change and decides which field is written; the getter
                 // below makes the same choice, so the two have to stay in step.
                 return labeling.Change([angle, detached](R& record) {
                     if (detached)
                         record.angleDegrees = DegreesOf(angle);
                     else
                         record.angleRadians = angle;
                 });
             }},
            {"Angle", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 auto& labeling = static_cast<CLabeling&>(self);
                 const R record = labeling.ReadData();
                 call.result = Variant(labeling.IsDetached() ? RadiansOf(record.angleDegrees) : record.angleRadians);
                 return S_OK;
             }},
            {"Color", K::PropertyPut, PutData(colour)},
            {"Color", K::PropertyGet, GetData(colour)},
            {"Font", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 return static_cast<CLabeling&>(self).m_font.Put(call.arguments[0]);
             }},
            {"Font", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(Ref<DispatchObject>(static_cast<CLabeling&>(self).m_font.Font()));
                 return S_OK;
             }},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Story", K::PropertyGet, StoryGetter()},
            {"Text", K::PropertyPut, Handler(&CLabeling::PutText)},
            {"Text", K::PropertyGet, Handler(&CLabeling::GetText)},
            // Whatever the handle is.
            {"Delete", K::Method,
             [](DispatchObject& self, DispatchCall&) {
                 // The slot takes the handle by address, so it gets a local variable, and the
                 // object's own handle is not exposed to writes.
                 int32_t handle = static_cast<CLabeling&>(self).HostHandle();
                 CallHostSlot<int32_t>(HostModelCallbacks, kDeleteSlot, &handle);
                 return S_OK;
             }},
            {"GetPos", K::Method, PositionGetter(offsetof(R, position), 2, false)},
            {"SetPos", K::Method, PositionSetter(offsetof(R, position), 2, false)},
        });
    return table;
}

} // namespace dmconn
