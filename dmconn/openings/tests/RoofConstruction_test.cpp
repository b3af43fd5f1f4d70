/*
 * Tests how a roof construction binds its component, what is reported when the module is missing
 * or older, and when the component's handle is opened and closed. DachBindingTest binds by module
 * file name and checks the messages collected by the fake host. RoofConstructionOpenTest replaces
 * the open and close entries with fakes that log into the fixture's list through g_dach, and its
 * cases compare both the handles and that log. Both fixtures clear the shared binding afterwards,
 * because it points to an object of the finished test.
 */
#include "CRoofConstruction.h"
#include "DachModule.h"
#include "HostModuleBinding.h"
#include "LibraryMessages.h"
#include "ModelHostTest.h"
#include "ModelWrappers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace dmconn {
namespace {

using namespace platform;

// Binding of the real module file names: each test binds afresh.
class DachBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.RegisterTables();
        // The report of a missing entry is given once until it is reset; without this, an earlier
        // test could use up the message a later one counts.
        ResetMissingEntryReported();
    }
    void TearDown() override
    {
        SetDachBinding(nullptr);
        ResetMissingEntryReported();
    }
    // Picks the messages by string table number, in the order shown: 15 is the missing module, 16
    // the missing entry.
    QList<platform::UiMessage> MessagesOf(uint32_t stringId) const
    {
        QList<platform::UiMessage> found;
        for (const auto& message : m_host.ui.messages()) {
            if (message.stringId == stringId)
                found.append(message);
        }
        return found;
    }

    testing::FakeHost m_host;
};

TEST_F(DachBindingTest, AMissingModuleIsReportedAtEveryConstructionAndWrapperCall)
{
    DachBinding missing(QStringLiteral("dmDach.DLL"));
    SetDachBinding(&missing);
    Ref<CRoofConstruction> first(new CRoofConstruction);
    Ref<CRoofConstruction> second(new CRoofConstruction);
    // The wrappers answer their failure values without calling anything.
    EXPECT_EQ(DachOcxGetGaubenID(1, 1), -1);
    EXPECT_EQ(GaubeHoleDaten(3, nullptr), 0);
    // A construction without its component stays closed.
    EXPECT_TRUE(first->Open(nullptr, 0));
    // Open answered true although nothing was opened; the handle of 0 is what tells the
    // difference.
    EXPECT_EQ(first->Handle(), 0);

    // Two constructions and two wrapper calls make four reports; Open adds none.
    const auto reports = MessagesOf(15);
    ASSERT_EQ(reports.size(), 4);
    for (const auto& message : reports) {
        EXPECT_EQ(message.text.count(QLatin1String("dmDach.DLL")), 1);
        EXPECT_EQ(message.caption, LibraryString(17));
    }
    EXPECT_EQ(m_host.ui.messages().size(), 4);
}

TEST_F(DachBindingTest, TheModuleIsTheOneTheStringTableNames)
{
    // Ties the file name written out in the test above to the string table, so a change there
    // shows up here.
    EXPECT_EQ(LibraryString(19), QStringLiteral("dmDach.DLL"));
}

TEST_F(DachBindingTest, AnOlderComponentIsReportedOnceAndItsDormerExtensionDoesNothing)
{
    DachBinding old(QStringLiteral("DmDachOld.DLL"));
    SetDachBinding(&old);
    // False although the module loads: one entry is missing. Entries found before the gap stay
    // usable, those after it are not taken.
    EXPECT_FALSE(old.Bind());
    const auto reports = MessagesOf(16);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].text.count(QLatin1String("'GaubeSetzeDatenErw'")), 1);
    EXPECT_EQ(reports[0].caption, LibraryString(17));

    EXPECT_TRUE(old.Has(&DachEntries::DachOcxOeffnen));
    EXPECT_TRUE(old.Has(&DachEntries::GetRoofInsideHoles));
    EXPECT_FALSE(old.Has(&DachEntries::GaubeSetzeDatenErw));
    // Present in the module, but after the missing one.
    EXPECT_FALSE(old.Has(&DachEntries::GaubeHoleDatenErw));

    // A marker value: it must survive both calls, which shows that neither wrote through the
    // pointer.
    int32_t extended = 0x5a5a;
    EXPECT_EQ(GaubeSetzeDatenErw(4, &extended), 0);
    EXPECT_EQ(GaubeHoleDatenErw(4, &extended), 0);
    EXPECT_EQ(extended, 0x5a5a);
    // Loaded counts as bound: a second construction binds again silently.
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    EXPECT_TRUE(EnsureDachBound());
    EXPECT_EQ(m_host.ui.messages().size(), 1);
}

// The fake component: what it was asked, in order.
QStringList* g_dach = nullptr;

// The handle is 500 plus the reference, so 512 in an expectation means "opened on reference 12".
int32_t Oeffnen(int32_t reference)
{
    g_dach->append(QStringLiteral("open %1").arg(reference));
    return 500 + reference;
}
// Logs before it zeroes the handle, so the log shows the handle that was closed. With a reference
// pointer, 512 would give back 12; "null" in the log means none was passed.
int32_t Schliessen(int32_t* handle, int32_t* reference)
{
    g_dach->append(QStringLiteral("close %1 %2").arg(*handle).arg(reference ? "ref" : "null"));
    if (reference)
        *reference = *handle - 500;
    *handle = 0;
    return 1;
}

class RoofConstructionOpenTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_dach = &m_calls;
        // Changes two entries in a copy and sets the whole table back, so the other entries keep
        // their values.
        DachEntries entries = m_binding.Entries();
        entries.DachOcxOeffnen = &Oeffnen;
        entries.DachOcxSchliessen = &Schliessen;
        m_binding.SetEntries(entries);
        SetDachBinding(&m_binding);
    }
    void TearDown() override
    {
        // The binding goes before the log pointer: the fakes write through g_dach without a check,
        // so they must be out of reach once it is null.
        SetDachBinding(nullptr);
        g_dach = nullptr;
        ModelHostTest::TearDown();
    }

    DachBinding m_binding{QStringLiteral("unused.DLL")};
    QStringList m_calls;
};

// One call of Open: the reference passed, the answer expected and the handle expected afterwards.
struct OpenStep {
    int32_t reference;
    bool opened;
    int32_t handle;
};
// The calls are the whole log of the component, including the close made when the construction is
// destroyed.
struct OpenCase {
    const char* name;
    std::vector<OpenStep> steps;
    QStringList calls;
};

class RoofConstructionOpenCases : public RoofConstructionOpenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RoofConstructionOpenCases, OpensOnceAndClosesOnReferenceZero)
{
    const OpenCase& c = GetParam();
    {
        // The inner scope releases the construction before the log is compared; otherwise the last
        // close would be missing.
        Ref<CRoofConstruction> construction(new CRoofConstruction);
        for (const OpenStep& step : c.steps) {
            EXPECT_EQ(construction->Open(nullptr, step.reference), step.opened) << step.reference;
            EXPECT_EQ(construction->Handle(), step.handle) << step.reference;
        }
    }
    EXPECT_EQ(m_calls, c.calls);
}

// Reference 0 opens a closed construction but closes an open one: in the last case three zeros
// give the handles 500, 0 and 500. Any other reference on an open construction is refused: 13
// after 12 answers false, keeps 512 and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, RoofConstructionOpenCases,
    ::testing::Values(
        OpenCase{"NewConstructionClosesAtTheEnd", {{0, true, 500}}, {"open 0", "close 500 null"}},
        OpenCase{"RoofDataOpensOnItsReference", {{12, true, 512}}, {"open 12", "close 512 null"}},
        OpenCase{"ASecondOpenIsRefused", {{12, true, 512}, {13, false, 512}}, {"open 12", "close 512 null"}},
        // A roof closes its construction and reopens it on a new reference.
        OpenCase{"ReferenceZeroClosesAndTheRoofReopens",
                 {{12, true, 512}, {0, true, 0}, {14, true, 514}, {15, false, 514}},
                 {"open 12", "close 512 null", "open 14", "close 514 null"}},
        OpenCase{"ReferenceZeroOnAClosedOneOpensANewConstruction", {{0, true, 500}, {0, true, 0}, {0, true, 500}},
                 {"open 0", "close 500 null", "open 0", "close 500 null"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoofConstructionOpenTest, KeepsTheRoofsHandleNotTheRoof)
{
    m_host.kinds[3001] = 5;
    Ref<DispatchObject> wall = FindOrCreateWrapper(3001, 5);
    ASSERT_TRUE(wall);
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    // Release returns the count left after it, so the pair reads the current count without
    // changing it.
    const auto references = [&wall] {
        wall->AddRef();
        return wall->Release();
    };
    const uint32_t before = references();
    EXPECT_TRUE(construction->Open(DomalObjectOf(wall.Get()), 7));
    EXPECT_EQ(construction->RoofHandle(), 3001);
    // An equal count shows that the construction took no reference to the wrapper, only its handle
    // number.
    EXPECT_EQ(references(), before);
}

} // namespace
} // namespace dmconn
