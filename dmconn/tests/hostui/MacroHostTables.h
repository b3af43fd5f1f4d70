#pragma once
// The host's button, bar, panel and window tables for the tests of macro
// buttons, how tools and panels, put over a FakeHost's tables: every call is
// recorded as "<table> <slot> [args]" (handles as numbers, records as what
// they hold), and the definitions the library hands over are kept.
#include "FakeHost.h"
#include "MacroButtonRecords.h"

#include "DispatchInterface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QStringList>

#include <array>
#include <memory>

namespace dmconn::testing {

constexpr int32_t kFirstHostButton = 700;  // buttons slot 5 answers 700, 701, ...
constexpr int32_t kFirstHowHandle = 800;  // bar slot 0 answers 800, 801, ...
constexpr int32_t kFirstBarHandle = 900;  // bar slots 3, 6, 8, 9 answer 900, 901, ...
constexpr int32_t kFirstPanelHandle = 600;  // panel slot 0 answers 600, 601, ...
// Panel windows of the window environment (words 6 to 11).
constexpr int32_t kUpperPanelWindow = 61;
constexpr int32_t kDesignLeftPanelWindow = 71;
constexpr int32_t kViewPanelWindow = 81;
constexpr int32_t kConstructionLeftPanelWindow = 91;
constexpr int32_t kHowPanelWindow = 101;
constexpr int32_t kStatusPanelWindow = 111;

struct DefinedButton {
    HostButtonDescriptor descriptor;
    QList<QImage> pictures;
    QStringList texts;
};

class MacroHostTables {
public:
    // Installs the tables; call after the host registered.
    MacroHostTables();
    ~MacroHostTables();

    QStringList calls;
    // The non-separator buttons defined through buttons slot 5, in order.
    QList<DefinedButton> buttons;
    QList<HostHowToolDescriptor> howTools;
    // What buttons slot 4 fills in (user data from the button asked for).
    HostButtonState state{0, 1, 1, 0, 0, 0};
    int32_t stateAnswer = 1;
    // Panel slot 2: the entry index and visibility per panel handle, the
    // rectangle, and its answer.
    QMap<int32_t, std::pair<int32_t, int32_t>> panels;
    std::array<int32_t, 4> panelRect{1, 2, 3, 4};
    int32_t panelAnswer = 1;
    int32_t nextButton = kFirstHostButton;
    int32_t nextHow = kFirstHowHandle;
    int32_t nextBar = kFirstBarHandle;
    int32_t nextPanel = kFirstPanelHandle;
    // The user-panel callbacks the library handed over with its first panel.
    const void* panelCallbacks = nullptr;
    // Calls of one table only.
    QStringList CallsOf(const QString& table) const;
};

// A registered host with the six panel windows and these tables; the
// clean-up runs while the tables still record.
class MacroHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A member's result as a number (VARIANT_BOOL as 1 or 0).
    int32_t Call(TestClient& client, platform::DISPID dispid, std::vector<platform::Variant> arguments);

    FakeHost m_host;
    std::unique_ptr<MacroHostTables> m_tables;
};

} // namespace dmconn::testing
