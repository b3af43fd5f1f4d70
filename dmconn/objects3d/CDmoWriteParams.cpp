/*
 * Holds a set of write parameters that scripts fill in property by property; the accessors work on
 * the object's own record and make no host call. The record's logName is a bare pointer, and the
 * rule that holds the class together is that it is either null or points into m_name. SetName is
 * where both are set together, and SetRecord and the LogName put go through it.
 */
#include "CDmoWriteParams.h"

#include "HostText.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

// The cast holds because the member table is installed only by this class's constructor.
CDmoWriteParams& Self(DispatchObject& self) { return static_cast<CDmoWriteParams&>(self); }

} // namespace

CDmoWriteParams::CDmoWriteParams() : DispatchObject(&Members()) {}

// Stores the text before taking its address, as assigning m_name can release the bytes the old
// pointer referred to. With present false the pointer is null, which differs from a pointer to an
// empty text.
void CDmoWriteParams::SetName(const QByteArray& name, bool present)
{
    m_name = name;
    m_record.logName = present ? m_name.constData() : nullptr;
}

void CDmoWriteParams::SetRecord(const DmoWriteParamsRecord& record)
{
    // Works from a local copy, so the argument may even be this object's own record.
    const DmoWriteParamsRecord source = record;
    m_record = source;
    // After the assignment above, logName still points at the source's text. The text is copied
    // into a new array before m_name changes, which keeps this right even if it pointed into
    // m_name; a null name stays null.
    SetName(source.logName ? QByteArray(source.logName) : QByteArray(), source.logName != nullptr);
}

const DispatchInterface& CDmoWriteParams::Members()
{
    using K = DispatchKind;
    // Any true value is stored as 1, and read back as VARIANT_TRUE.
    const auto flag = [](int32_t R::*field) -> std::pair<DispatchHandler, DispatchHandler> {
        return {[field](DispatchObject& self, DispatchCall& call) {
                    Self(self).m_record.*field = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
                    return S_OK;
                },
                [field](DispatchObject& self, DispatchCall& call) {
                    call.result = Variant(Self(self).m_record.*field != 0);
                    return S_OK;
                }};
    };
    const std::pair<DispatchHandler, DispatchHandler> defaultZ{
        [](DispatchObject& self, DispatchCall& call) {
            Self(self).m_record.defaultZ = call.arguments[0].AsR4();
            return S_OK;
        },
        [](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(Self(self).m_record.defaultZ);
            return S_OK;
        }};
    // An empty name leaves none; the get answers the stored name.
    const std::pair<DispatchHandler, DispatchHandler> logName{
        [](DispatchObject& self, DispatchCall& call) {
            const QString value = call.arguments[0].AsString();
            // An empty or null string makes the record's pointer null, not a pointer to "".
            Self(self).SetName(ToHostText(value), !value.isEmpty());
            return S_OK;
        },
        [](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(FromHostText(Self(self).m_record.logName));
            return S_OK;
        }};
    const std::pair<const char*, std::pair<DispatchHandler, DispatchHandler>> properties[] = {
        {"DefaultZ", defaultZ},
        {"LogName", logName},
        {"LampsDefaultOn", flag(&R::lampsDefaultOn)},
        {"HasGravity", flag(&R::hasGravity)},
        {"GravityUp", flag(&R::gravityUp)},
        {"GravityDefaultOn", flag(&R::gravityDefaultOn)},
        {"DisplayTurn", flag(&R::displayTurn)},
    };
    // Runs once, at the first call; each property becomes two handlers under the same name, so a
    // new one needs just a line in the list above.
    static const DispatchInterface table = [&] {
        std::vector<typelib::MemberHandler> handlers;
        for (const auto& [name, accessors] : properties) {
            handlers.push_back({name, K::PropertyPut, accessors.first});
            handlers.push_back({name, K::PropertyGet, accessors.second});
        }
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IDmoWriteParams"), handlers);
    }();
    return table;
}

} // namespace dmconn
