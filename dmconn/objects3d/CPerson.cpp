/*
 * Offers the nine texts of a host person record as readable and writable properties. A get has the
 * host fill an empty record and returns one text of it; a put fills a record the same way, swaps
 * one text pointer and sends the record back through the write slot. The object itself holds just
 * the person number and the defaults flag, so Init has to run before the first access unless the
 * values 0 and 0 are meant.
 */
#include "CPerson.h"

#include "HostCallbackTables.h"
#include "HostText.h"
#include "ProjectRecords.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// The position here is also the index into record.texts: Address2 stands at 3 and so reads
// texts[3]. The order must follow the record, and the loop in Members must run over the same nine
// entries.
const char* const kTexts[9] = {"Name", "Title", "Address1", "Address2", "Address3", "Info1", "Info2", "Info3", "Remark"};
} // namespace

CPerson::CPerson() : DispatchObject(&Members()) {}

const DispatchInterface& CPerson::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers;
        for (int index = 0; index < 9; ++index) {
            // The index is captured by value, because the handlers live on in the static table
            // after the loop is done.
            handlers.push_back({kTexts[index], K::PropertyGet, [index](DispatchObject& self, DispatchCall& call) {
                                    const auto& person = static_cast<CPerson&>(self);
                                    PersonRecord record{};
                                    CallHostSlot<int32_t>(HostModelCallbacks, kReadSlot, person.m_which, &record,
                                                          person.m_defaults);
                                    call.result = Variant(FromHostText(record.texts[index]));
                                    return S_OK;
                                }});
            // The other texts go back as the host handed them out; a null
            // text goes as "".
            handlers.push_back({kTexts[index], K::PropertyPut, [index](DispatchObject& self, DispatchCall& call) {
                                    const auto& person = static_cast<CPerson&>(self);
                                    PersonRecord record{};
                                    // The write slot takes a whole record, so it is read first;
                                    // otherwise the other eight texts would go out as null.
                                    CallHostSlot<int32_t>(HostModelCallbacks, kReadSlot, person.m_which, &record,
                                                          person.m_defaults);
                                    // The record takes a bare pointer into these bytes, so they
                                    // must stay in a local until the write call has returned.
                                    const QByteArray text = ToHostText(call.arguments[0].AsString());
                                    record.texts[index] = text.constData();
                                    CallHostSlot<int32_t>(HostModelCallbacks, kWriteSlot, person.m_which, &record,
                                                          person.m_defaults);
                                    return S_OK;
                                }});
        }
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IPerson"), handlers);
    }();
    return table;
}

} // namespace dmconn
