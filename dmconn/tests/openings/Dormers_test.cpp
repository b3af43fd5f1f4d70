/*
 * Checks the dormer object's setters, getters and error codes against a roof component and a host
 * that exist only in memory. A dispatch call goes through Method to the dormer, which learns its
 * data reference from host slot 285 and then works on the component's two blocks through the
 * replaced Gaube entries. Those entries and slots are plain functions without a context argument,
 * so they reach the running test through g_component, which SetUp sets and TearDown clears. The
 * order of the entries in its call log is part of what the tests compare.
 */
#include "CGaube.h"
#include "DachModule.h"
#include "DormerRecords.h"
#include "ModelHostTest.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

// The host knows the dormer by 2901, the component knows its data by 77. As the two differ, the
// log shows which of them a call was given.
constexpr int32_t kDormer = 2901;
constexpr int32_t kReference = 77;

// The component's dormer blocks and what reached it and the host.
struct DormerComponent {
    // Starts as zeros, so a pitch that was not set yet reads as 0 and is written as 0.
    DormerData data{};
    DormerDataExt extension{};
    QStringList calls;
};
DormerComponent* g_component = nullptr;

// Copies the bytes out because a cast pointer could break alignment and aliasing rules. The offset
// plus 8 must stay within the block.
double DoubleAt(const DormerData& data, std::size_t offset)
{
    double value = 0;
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

int32_t ReadData(int32_t reference, void* data)
{
    g_component->calls.append(QStringLiteral("read %1").arg(reference));
    std::memcpy(data, g_component->data.data(), kDormerDataSize);
    return 1;
}
int32_t WriteData(int32_t reference, const void* data)
{
    // Stored before it is logged: DoubleAt takes the two pitches from the component's block, so
    // the entry shows the new values.
    std::memcpy(g_component->data.data(), data, kDormerDataSize);
    g_component->calls.append(QStringLiteral("write %1 left %2 right %3")
                                  .arg(reference)
                                  .arg(DoubleAt(g_component->data, 80))
                                  .arg(DoubleAt(g_component->data, 88)));
    return 1;
}
int32_t ReadExtension(int32_t, void* data)
{
    // Leaves no log entry, so the tests strip only the reads of the main block.
    std::memcpy(data, g_component->extension.data(), kDormerDataExtSize);
    return 1;
}
int32_t WriteExtension(int32_t, const void* data)
{
    std::memcpy(g_component->extension.data(), data, kDormerDataExtSize);
    g_component->calls.append(QStringLiteral("write extension %1").arg(int(g_component->extension[0])));
    return 1;
}

// Three x, y pairs. DormerRecordOf hands out this address, so the array has to outlive the call.
const float kVertices[] = {0, 0, 2, 0, 1, 1.5f};

int32_t DormerRecordOf(int32_t, DormerRecord* record, DormerInfo* info)
{
    if (record)
        *record = {3, 3, kVertices};
    // 77 is the data reference and 600 the roof that RoofRecordOf has a reference for.
    if (info)
        *info = {kReference, 200, 600, 0, 0, 0, 2};
    return 1;
}
// The roof's record: its data reference in the component at offset 180.
void RoofRecordOf(int32_t roof, uint8_t* record)
{
    std::memset(record, 0, kRoofRecordSize);
    const int32_t reference = roof == 600 ? 55 : 0;
    std::memcpy(record + kRoofDataReferenceOffset, &reference, sizeof reference);
}
// Both answers are built from the arguments: 77 gives 77.5 and 55 gives 55.25. The different
// fractions show swapped outputs as well as swapped references.
int32_t Thicknesses(int32_t dormer, int32_t roofReference, double* covering, double* construction)
{
    *covering = dormer + 0.5;
    *construction = roofReference + 0.25;
    return 1;
}
int32_t Rebuild(int32_t handle)
{
    g_component->calls.append(QStringLiteral("288 %1").arg(handle));
    return 1;
}

class DormerTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_component = &m_component;
        // The table is taken as a copy, changed and put back whole, so entries not named here keep
        // what the binding had.
        DachEntries entries = m_binding.Entries();
        entries.GaubeHoleDaten = &ReadData;
        entries.GaubeSetzeDaten = &WriteData;
        entries.GaubeHoleDatenErw = &ReadExtension;
        entries.GaubeSetzeDatenErw = &WriteExtension;
        entries.GaubeHoleDachDicken = &Thicknesses;
        m_binding.SetEntries(entries);
        SetDachBinding(&m_binding);
        m_host.SetSlot(HostModelCallbacks, 285, Slot(&DormerRecordOf));
        m_host.SetSlot(HostModelCallbacks, 288, Slot(&Rebuild));
        m_host.SetSlot(HostModelCallbacks, 268, Slot(&RoofRecordOf));
        m_host.kinds[kDormer] = 29;
        m_dormer = FindOrCreateWrapper(kDormer, 29);
        ASSERT_TRUE(m_dormer);
    }
    void TearDown() override
    {
        // The wrapper goes while the binding and the host are still in place; the globals are
        // cleared after it, before the members they point to are destroyed.
        m_dormer.Reset();
        SetDachBinding(nullptr);
        g_component = nullptr;
        ModelHostTest::TearDown();
    }
    Variant Method(DISPID dispid, std::vector<Variant> arguments = {}, HRESULT* code = nullptr)
    {
        return Call(m_dormer, dispid, DISPATCH_METHOD, std::move(arguments), code);
    }

    DachBinding m_binding{QStringLiteral("unused.DLL")};
    DormerComponent m_component;
    Ref<DispatchObject> m_dormer;
};

struct PitchStep {
    DISPID set;
    double value;
    // False holds the value in the dormer, true sends the held block to the component.
    bool update;
};
struct PitchCase {
    const char* name;
    std::vector<PitchStep> steps;
    double left;  // as the dormer reads them afterwards
    double right;
    QStringList writes;  // the component's writes and the host's rebuilds
};

class DormerPitches : public DormerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(DormerPitches, AreHeldUntilAnUpdateSendsThemTogether)
{
    const PitchCase& c = GetParam();
    for (const PitchStep& step : c.steps)
        Method(step.set, {Variant(step.value), Variant(step.update)});
    EXPECT_EQ(Method(dispid::IGaube::GetNeigungLinks).AsR8(), c.left);
    EXPECT_EQ(Method(dispid::IGaube::GetNeigungRechts).AsR8(), c.right);
    // How often the dormer reads its block is not part of the check, so those entries are dropped
    // before comparing.
    m_component.calls.removeAll(QStringLiteral("read 77"));
    EXPECT_EQ(m_component.calls, c.writes);
}

// In the second case 45 is held and goes out with 40 in one write. In the third the first write
// still carries right 0, and the second keeps the 30 sent before.
INSTANTIATE_TEST_SUITE_P(
    Steps, DormerPitches,
    ::testing::Values(
        PitchCase{"HeldWithoutUpdate", {{dispid::IGaube::SetNeigungLinks, 45, false}}, 45, 0, {}},
        PitchCase{"UpdateSendsBothOnce",
                  {{dispid::IGaube::SetNeigungLinks, 45, false}, {dispid::IGaube::SetNeigungRechts, 40, true}},
                  45,
                  40,
                  {"write 77 left 45 right 40", "288 2901"}},
        PitchCase{"EachUpdateAlone",
                  {{dispid::IGaube::SetNeigungLinks, 30, true}, {dispid::IGaube::SetNeigungRechts, 35, true}},
                  30,
                  35,
                  {"write 77 left 30 right 0", "288 2901", "write 77 left 30 right 35", "288 2901"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DormerTest, TheExtensionIsSentApartFromAHeldBlock)
{
    Method(dispid::IGaube::SetBreite, {Variant(2.0), Variant(false)});
    // This update sends the extension although the width is still held, so the list below has no
    // "write 77" entry.
    Method(dispid::IGaube::SetMitTraufunterbrechung, {Variant(true), Variant(true)});
    m_component.calls.removeAll(QStringLiteral("read 77"));
    EXPECT_EQ(m_component.calls, (QStringList{"write extension 1", "288 2901"}));
    EXPECT_TRUE(Method(dispid::IGaube::GetMitTraufunterbrechung).AsBool());
    // The main block is still held: its read does not ask the component.
    m_component.calls.clear();
    EXPECT_EQ(Method(dispid::IGaube::GetBreite).AsR8(), 2.0);
    EXPECT_TRUE(m_component.calls.isEmpty());
}

TEST_F(DormerTest, ReadsItsVerticesAndTheThicknessesOfItsRoofsConstruction)
{
    const Ref<DispatchObject> vertices = Call(m_dormer, dispid::IGaube::Vertices, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(vertices);
    EXPECT_EQ(Call(vertices, dispid::IPoint2DCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 3);
    Variant covering(0.0), construction(0.0);
    EXPECT_TRUE(
        Method(dispid::IGaube::GetRoofThicknesses, {Variant::ByRef(&covering), Variant::ByRef(&construction)}).AsBool());
    // The dormer's reference and the one its roof's record holds.
    EXPECT_EQ(covering.AsR8(), 77.5);
    // 600 leads to reference 55 in the roof's record, and Thicknesses adds 0.25.
    EXPECT_EQ(construction.AsR8(), 55.25);
}

TEST_F(DormerTest, TexturesAreCountedFromZero)
{
    HRESULT code = S_OK;
    // Both ends are tried: 2 is already past the last texture and -1 lies before the first. The
    // setter and the getter answer with the same code.
    Method(dispid::IGaube::SetTexture, {Variant(2), Variant(QStringLiteral("Dub"))}, &code);
    EXPECT_EQ(code, DISP_E_BADINDEX);
    Method(dispid::IGaube::GetTexture, {Variant(-1)}, &code);
    EXPECT_EQ(code, DISP_E_BADINDEX);
}

} // namespace
} // namespace dmconn
