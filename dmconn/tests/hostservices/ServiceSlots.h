#pragma once
// The host's slots behind the application's service members (catalogue
// databases, materials, textures, dialogs, previews, exports, settings,
// light and compass) for the tests on top of a FakeHost: each call is
// journaled as "<table> <slot> [args]" (texts as they came, pointers as ptr
// or null, numbers as numbers), and the slots answer what the test set.
#include "FakeHost.h"

#include <QByteArray>
#include <QStringList>

#include <array>

namespace dmconn::testing {

struct ServiceAnswers {
    int32_t result = 1;  // what every slot answers
    int32_t number = 0;  // written into a slot's int32 out-argument
    float value = 0;  // written into a slot's float out-argument
    QByteArray text;  // a text a slot returns or writes; null text: none
    bool textIsNull = true;
};

class ServiceSlots {
public:
    explicit ServiceSlots(FakeHost& host);
    ~ServiceSlots();

    QStringList calls;
    ServiceAnswers answers;
    // The last records the host was handed (copied during the call).
    QByteArray lastRecord;
    QByteArray lastSecondRecord;

private:
    std::array<HostFunction, 16> m_database{};
    std::array<HostFunction, 16> m_export{};
    std::array<HostFunction, 16> m_input{};
};

// The slots of the running test.
ServiceSlots& CurrentServiceSlots();

} // namespace dmconn::testing
