/*
 * Checks how dialogs of the host and pages of macro clients are brought together. The tests play
 * both sides: they call the host-facing functions such as LoadDialog and DialogEnd directly, and
 * the client's methods through a TestClient. What reaches the host is journaled by callback sets
 * of plain functions, which write into the fixture's DialogSet objects through g_first and
 * g_second. What reaches a client is read from its event sink. A dialog has to be loaded under its
 * token before calls for that token can reach a set.
 */
#include "CDomal.h"
#include "DialogPages.h"
#include "DomalLibrary.h"
#include "FakeHost.h"
#include "HostSlot.h"
#include "LibraryHelp.h"

#include "DomalDispids.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
namespace IDomal = dispid::IDomal;
namespace Events = dispid::DomalEvents;
using testing::Slot;

constexpr int32_t kToken = 4242;
// Lies inside the ranges of both sets, 1 to 20 and 5 to 15, so the order of registration decides
// which one serves it.
constexpr int32_t kStairDialog = 10;

// A dialog callback set of the host that records what it is asked.
struct DialogSet {
    QStringList calls;
    QByteArray lastRecord;  // the 16 bytes of the last value handed to the host
    DialogValueRecord answer{};  // what get value fills in
    // Returned by the slots that have a return value; attach has none.
    int32_t result = 1;
};

// The slots take the address of one of these pointers as a template argument. That gives each set
// functions of its own, while the DialogSet behind them changes with every test.
DialogSet* g_first = nullptr;
DialogSet* g_second = nullptr;

template<DialogSet** Set>
void Attach(int32_t token, int32_t window, int32_t icon, int32_t active, int32_t exclusive)
{
    (*Set)->calls.append(QStringLiteral("attach %1 %2 %3 %4 %5").arg(token).arg(window).arg(icon).arg(active).arg(exclusive));
}

template<DialogSet** Set>
int32_t SetValue(int32_t token, int32_t subObject, int32_t dataId, const DialogValueRecord* record)
{
    (*Set)->calls.append(QStringLiteral("set %1 %2 %3").arg(token).arg(subObject).arg(dataId));
    (*Set)->lastRecord = QByteArray(reinterpret_cast<const char*>(record), sizeof(*record));
    return (*Set)->result;
}

// Hands over the whole prepared record, whatever was asked for; the test sets its type and value
// beforehand.
template<DialogSet** Set>
int32_t GetValue(int32_t token, int32_t subObject, int32_t dataId, DialogValueRecord* record)
{
    (*Set)->calls.append(QStringLiteral("get %1 %2 %3").arg(token).arg(subObject).arg(dataId));
    *record = (*Set)->answer;
    return (*Set)->result;
}

template<DialogSet** Set>
int32_t Close(int32_t token, int32_t ok)
{
    (*Set)->calls.append(QStringLiteral("close %1 %2").arg(token).arg(ok));
    return (*Set)->result;
}

template<DialogSet** Set>
int32_t Recalculation(int32_t token, int32_t enabled)
{
    (*Set)->calls.append(QStringLiteral("recalculation %1 %2").arg(token).arg(enabled));
    return (*Set)->result;
}

// The second set has no recalculation slot.
const HostFunction kFirstSet[] = {Slot(&Attach<&g_first>), Slot(&SetValue<&g_first>), Slot(&GetValue<&g_first>),
                                  Slot(&Close<&g_first>), Slot(&Recalculation<&g_first>)};
const HostFunction kSecondSet[] = {Slot(&Attach<&g_second>), Slot(&SetValue<&g_second>),
                                   Slot(&GetValue<&g_second>), Slot(&Close<&g_second>), nullptr};

class DialogPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointers are set before the sets are registered, because every slot writes through
        // them without a null test.
        g_first = &m_first;
        g_second = &m_second;
        m_host.Register();
        AddDialogCallbacks(1, 20, kFirstSet);
    }
    void TearDown() override
    {
        // Runs while the pointers still stand, so a slot called during the cleanup would find its
        // set.
        DomalLibrary::Cleanup();
        g_first = g_second = nullptr;
    }

    // Checks that the call itself went through; whether the host accepted it is in the returned
    // value. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    Variant Call(testing::TestClient& client, DISPID dispid, std::vector<Variant> arguments)
    {
        Variant result;
        EXPECT_EQ(client.Call(dispid, std::move(arguments), &result), S_OK);
        return result;
    }

    testing::FakeHost m_host;
    DialogSet m_first;
    DialogSet m_second;
};

// Builds the expected 16 bytes: 1 at offset 0, the type at 4, the value at 8 and zeros after it.
// Comparing all 16 means that the unused bytes must be zero too. The value may take up to 8 bytes.
QByteArray Record(int32_t type, const void* value, size_t size)
{
    QByteArray record(16, '\0');
    const int32_t given = 1;
    std::memcpy(record.data(), &given, 4);
    std::memcpy(record.data() + 4, &type, 4);
    std::memcpy(record.data() + 8, value, size);
    return record;
}

TEST_F(DialogPagesTest, ANumberGoesToTheHostAsAFloatRecord)
{
    testing::TestClient client;
    ASSERT_EQ(LoadDialog(kStairDialog, kToken, 0), 1);
    // The double 1.5 arrives as type 2 with a 4-byte float, not as a double.
    EXPECT_EQ(Call(client, IDomal::SetDialogData, {Variant(kToken), Variant(2), Variant(7), Variant(1.5)}).AsBool(),
              VARIANT_TRUE);
    const float value = 1.5f;
    EXPECT_EQ(m_first.calls, QStringList({QStringLiteral("set 4242 2 7")}));
    EXPECT_EQ(m_first.lastRecord, Record(2, &value, 4));

    const int32_t minusTwo = -2;
    // A 16-bit -2 must be widened with its sign, so that all four bytes of the type 1 integer are
    // right.
    Call(client, IDomal::SetDialogData, {Variant(kToken), Variant(0), Variant(1), Variant::I2(-2)});
    EXPECT_EQ(m_first.lastRecord, Record(1, &minusTwo, 4));
    const uint8_t yes = 1;
    Call(client, IDomal::SetDialogData, {Variant(kToken), Variant(0), Variant(1), Variant(true)});
    // True is type 4 with the single byte 1, not the -1 that VARIANT_TRUE stands for.
    EXPECT_EQ(m_first.lastRecord, Record(4, &yes, 1));
}

struct RefusedValueCase {
    const char* name;
    Variant value;
};

class DialogPagesRefusedValueTest : public DialogPagesTest, public ::testing::WithParamInterface<RefusedValueCase> {};

TEST_P(DialogPagesRefusedValueTest, NeverReachesTheHost)
{
    testing::TestClient client;
    LoadDialog(kStairDialog, kToken, 0);
    // A refused value still gives S_OK, which Call checks; the refusal is the False it returns.
    // The empty journal then shows that the value was turned down before any slot was called.
    EXPECT_EQ(Call(client, IDomal::SetDialogData, {Variant(kToken), Variant(0), Variant(1), GetParam().value}).AsBool(),
              VARIANT_FALSE);
    EXPECT_TRUE(m_first.calls.isEmpty());
}

// FLT_MAX is about 3.4e38, so 1e39 and twice the negative limit fit a double but not a float.
const RefusedValueCase kRefusedValueCases[] = {
    {"AnError", Variant::Error(5)},
    {"Nothing", Variant()},
    {"ADoubleNoFloatHolds", Variant(1e39)},
    {"ANegativeDoubleNoFloatHolds", Variant(-double(FLT_MAX) * 2)},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Values, DialogPagesRefusedValueTest, ::testing::ValuesIn(kRefusedValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostValueCase {
    const char* name;
    int32_t type;
    double number;
    Variant expected;
};

class DialogPagesHostValueTest : public DialogPagesTest, public ::testing::WithParamInterface<HostValueCase> {};

TEST_P(DialogPagesHostValueTest, ComesBackByItsType)
{
    testing::TestClient client;
    LoadDialog(kStairDialog, kToken, 0);
    m_first.answer.type = GetParam().type;
    // The number is stored through the member that belongs to the type, as the code under test
    // will read it back that way.
    switch (GetParam().type) {
    case 0:
        m_first.answer.value.real = GetParam().number;
        break;
    case 2:
        m_first.answer.value.single = float(GetParam().number);
        break;
    // Serves the byte of type 4 as well: on a little-endian machine the integer 1 has 1 as its
    // first byte. Type 9 also lands here, and its number must be ignored.
    default:
        m_first.answer.value.integer = int32_t(GetParam().number);
    }
    EXPECT_TRUE(Call(client, IDomal::GetDialogData, {Variant(kToken), Variant(0), Variant(3)}) == GetParam().expected);
}

// 2.25 is exact in both float and double, so plain equality will do. The expected variants differ
// in type, so a float must not come back as a double.
const HostValueCase kHostValueCases[] = {
    {"ADouble", 0, 2.25, Variant(2.25)},
    {"AnInteger", 1, 7, Variant(7)},
    {"AFloat", 2, 2.25, Variant(2.25f)},
    {"ATrueByte", 4, 1, Variant(true)},
    {"AnUnknownType", 9, 1, Variant()},
};

INSTANTIATE_TEST_SUITE_P(Values, DialogPagesHostValueTest, ::testing::ValuesIn(kHostValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogPagesTest, TheNewestRegistrationServesDialogsOpenedAfterIt)
{
    testing::TestClient client;
    LoadDialog(kStairDialog, 1, 0);
    AddDialogCallbacks(5, 15, kSecondSet);
    LoadDialog(kStairDialog, 2, 0);
    // Dialog 30 is outside both ranges, so closing token 3 reaches neither journal.
    LoadDialog(30, 3, 0);
    for (const int32_t token : {1, 2, 3})
        Call(client, IDomal::CloseDialog, {Variant(token), Variant(true)});
    // Token 1 stays with the first set although the second was registered before the close: the
    // set is chosen when the dialog is loaded.
    EXPECT_EQ(m_first.calls, QStringList({QStringLiteral("close 1 1")}));
    EXPECT_EQ(m_second.calls, QStringList({QStringLiteral("close 2 1")}));
    // A set without the slot, and a dialog no set serves.
    EXPECT_EQ(Call(client, IDomal::EnableDialogUpdate, {Variant(2), Variant(true)}).AsBool(), VARIANT_FALSE);
    EXPECT_EQ(Call(client, IDomal::EnableDialogUpdate, {Variant(1), Variant(false)}).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_first.calls.last(), QStringLiteral("recalculation 1 0"));
    // With the second set gone, a new dialog 10 falls back to the older registration.
    RemoveDialogCallbacks(kSecondSet);
    LoadDialog(kStairDialog, 4, 0);
    Call(client, IDomal::CloseDialog, {Variant(4), Variant(false)});
    EXPECT_EQ(m_first.calls.last(), QStringLiteral("close 4 0"));
}

TEST_F(DialogPagesTest, PagesHearTheirDialogsEventsUntilTheDialogOrTheirClientEnds)
{
    testing::TestClient client;
    testing::TestClient other;
    LoadDialog(kStairDialog, kToken, 0);
    // The fourth argument is the page's help id. It stays on this side: the journal shows the
    // token, window, icon and the two flags.
    Call(client, IDomal::AttachDialog, {Variant(kToken), Variant(31), Variant(5), Variant(0), Variant(true),
                                        Variant(false)});
    Call(client, IDomal::AttachDialog, {Variant(kToken), Variant(32), Variant(5), Variant(88), Variant(false),
                                        Variant(true)});
    // Token 99 was not loaded, so this attach must not reach the host.
    Call(client, IDomal::AttachDialog, {Variant(99), Variant(33), Variant(5), Variant(0), Variant(true),
                                        Variant(true)});
    EXPECT_EQ(m_first.calls, QStringList({QStringLiteral("attach 4242 31 5 1 0"), QStringLiteral("attach 4242 32 5 0 1")}));
    EXPECT_EQ(DialogActivateWindow(kToken, 32, 3, 1), 1);
    EXPECT_EQ(DialogActivateWindow(kToken, 40, 3, 1), 0);
    DialogAsStandard(kToken);
    int32_t helpId = 0;
    // Window 31 was attached with help id 0, which counts as having no help.
    EXPECT_EQ(GetDialogHelpId(kToken, 31, &helpId), 0);
    EXPECT_EQ(GetDialogHelpId(kToken, 32, &helpId), 1);
    EXPECT_EQ(helpId, 88);
    // One DialogAsStandard gives two events here, one for each of the client's two pages; the
    // other client has no page and gets none.
    EXPECT_EQ(client.sink->events, QList<DISPID>({Events::LoadDialog, Events::DialogActivation,
                                                  Events::SaveDialogDefaults, Events::SaveDialogDefaults}));
    EXPECT_EQ(other.sink->events, QList<DISPID>({Events::LoadDialog}));

    // Ends the client but not the dialog: its page is no longer found, while the sub-object change
    // still returns 1 and reaches the other client.
    client.Call(IDomal::EndMe, {});
    EXPECT_EQ(GetDialogHelpId(kToken, 32, &helpId), 0);
    EXPECT_EQ(DialogChangedSubObject(kToken, 2), 1);
    DialogEnd(kToken, 1);
    // After DialogEnd the token is unknown, so the same call now returns 0 and sends no event.
    EXPECT_EQ(DialogChangedSubObject(kToken, 2), 0);
    EXPECT_EQ(other.sink->events,
              QList<DISPID>({Events::LoadDialog, Events::DialogSubObjectChanged, Events::EndDialog}));
    EXPECT_TRUE(other.sink->arguments.last() == std::vector<Variant>({Variant(kStairDialog), Variant(true)}));
}

TEST_F(DialogPagesTest, HelpOfAPageOpensOnlyAHelpFile)
{
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("makro.hlp"))).open(QIODevice::WriteOnly);
    QFile(folder.filePath(QStringLiteral("makro.exe"))).open(QIODevice::WriteOnly);
    // SetUp has already registered the host, so it is taken down and registered again for the new
    // program folder to count.
    DomalLibrary::Cleanup();
    m_host.programFolder = QFile::encodeName(folder.path());
    m_host.Register();
    QList<HelpRequest> shown;
    // The viewer holds a reference to shown, so it is reset below before the list goes out of
    // scope, and before the ASSERT that may leave the test early.
    SetHelpViewer([&shown](const HelpRequest& request) { shown.append(request); });
    testing::TestClient client;  // its help file is makro.hlp
    Variant started;
    testing::TestClient wrong(false);
    wrong.domal->Invoke(IDomal::StartMe2, DISPATCH_METHOD,
                        {Variant(0), Variant(QStringLiteral("makro.exe")), Variant(false), Variant(0)}, &started,
                        nullptr);
    LoadDialog(kStairDialog, kToken, 0);
    Call(client, IDomal::AttachDialog, {Variant(kToken), Variant(31), Variant(0), Variant(12), Variant(true),
                                        Variant(false)});
    Call(wrong, IDomal::AttachDialog, {Variant(kToken), Variant(32), Variant(0), Variant(13), Variant(true),
                                       Variant(false)});
    EXPECT_EQ(DialogHelp(kToken, 31), 1);
    // Returns 1 although nothing is shown for makro.exe, so the refusal can be seen only in the
    // length of the list.
    EXPECT_EQ(DialogHelp(kToken, 32), 1);
    SetHelpViewer({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().path, folder.filePath(QStringLiteral("makro.hlp")));
    // The page's help id 12 is passed on as the data of the request.
    EXPECT_EQ(shown.first().data, 12u);
}

} // namespace
} // namespace dmconn
