/*
 * Checks how a table of function slots is filled from a host module and what the user is told when
 * that fails. Each slot pairs an export name with the variable that receives the function. A reset
 * points the variables at a stub that answers 0, and binding then replaces them in table order up
 * to the first missing name. Messages go to a scripted UI, where the tests count and read them.
 */
#include "HostModuleBinding.h"
#include "LibraryMessages.h"

#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;

using Answer = long (*)();

class HostModuleBindingTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLibraryUi(&m_ui);
        // Whether a missing entry was already reported is remembered outside the fixture, so
        // without this reset an earlier test could silence the stub in a later one.
        ResetMissingEntryReported();
        ResetModuleFunctions(m_moduleSlots);
    }
    void TearDown() override
    {
        UnloadHostModule(m_module, m_moduleSlots);
        // The library was given a pointer to m_ui, which dies with the fixture, so the pointer is
        // withdrawn here.
        SetLibraryUi(nullptr);
    }

    // The slot variables start as null, so a call through one is valid only after a reset or a
    // binding has filled it.
    long Call(ModuleFunction f) { return reinterpret_cast<Answer>(f)(); }

    ScriptedUiServices m_ui;
    ModuleFunction m_first = nullptr, m_second = nullptr, m_third = nullptr;
    const ModuleFunctionSlot m_moduleSlots[3] = {
        {"DmBindTestFirst", &m_first}, {"DmBindTestSecond", &m_second}, {"DmBindTestThird", &m_third}};
    HostModule m_module{QStringLiteral("dmbindtest.dll")};
};

TEST_F(HostModuleBindingTest, AModuleLackingItsSecondFunctionIsReportedOnce)
{
    EXPECT_FALSE(BindHostModule(m_module, m_moduleSlots));
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].stringId, 16u);
    EXPECT_TRUE(m_ui.messages()[0].text.contains(QLatin1String("'dmbindtest.dll'")));
    EXPECT_TRUE(m_ui.messages()[0].text.contains(QLatin1String("'DmBindTestSecond'")));
    EXPECT_EQ(Call(m_first), 1);
    // Not looked up after the missing one: the stub answers 0, silently now.
    EXPECT_EQ(Call(m_second), 0);
    EXPECT_EQ(Call(m_third), 0);
    EXPECT_EQ(m_ui.messages().size(), 1);
    // A module that loaded counts as bound.
    EXPECT_TRUE(BindHostModule(m_module, m_moduleSlots));
}

TEST_F(HostModuleBindingTest, TheThirdFunctionWorksWhenBoundOnItsOwn)
{
    ModuleFunction third = nullptr;
    // A table with the third name alone proves that the module exports it, so the 0 in the test
    // above comes from binding having stopped early.
    const ModuleFunctionSlot only[1] = {{"DmBindTestThird", &third}};
    HostModule module{QStringLiteral("DmBindTest.dll")};
    ASSERT_TRUE(BindHostModule(module, only));
    EXPECT_EQ(Call(third), 3);
    // TearDown unloads m_module and no other, so this module is unloaded here while its slot
    // variable still exists.
    UnloadHostModule(module, only);
}

TEST_F(HostModuleBindingTest, AMissingModuleIsReportedAtEveryAttempt)
{
    HostModule missing{QStringLiteral("NoSuchModule.dll")};
    EXPECT_FALSE(BindHostModule(missing, m_moduleSlots));
    EXPECT_FALSE(BindHostModule(missing, m_moduleSlots));
    ASSERT_EQ(m_ui.messages().size(), 2);
    // String 15 reports a module that could not be loaded, while 16 above reports a function that
    // a loaded module lacks.
    EXPECT_EQ(m_ui.messages()[1].stringId, 15u);
    EXPECT_EQ(m_ui.messages()[1].caption, LibraryString(17));
}

TEST_F(HostModuleBindingTest, TheStubAnswersZeroAndTellsTheUserUntilABindingMessageWasShown)
{
    EXPECT_EQ(Call(m_second), 0);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].caption, QStringLiteral("Fatal Internal Error"));
    // The result is of no interest: binding fails at the second function, and the message about
    // that is what quiets the stub.
    BindHostModule(m_module, m_moduleSlots);
    EXPECT_EQ(Call(m_second), 0);
    EXPECT_EQ(m_ui.messages().size(), 2);  // the binding message, no further stub message
}

} // namespace
} // namespace dmconn
