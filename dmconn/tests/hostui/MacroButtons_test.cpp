/*
 * Tests the buttons and How tools that a macro client defines in the host's panels. A TestClient
 * calls the library through Invoke, the library calls the fake host tables in m_tables, and these
 * log each call as text with slot number and arguments, so a test can compare exact sequences. The
 * other way round, a test takes the callbacks out of the recorded descriptors, calls them as the
 * host would and reads the events that arrive in the client's sink. The tables hand out fixed
 * handles, such as 700 for the first button, and the call log is cleared between the steps of a
 * test.
 */
#include "CCutView.h"
#include "CDomal.h"
#include "DomalLibrary.h"
#include "FakeHost.h"
#include "Graphics2DElements.h"
#include "LibraryHelp.h"
#include "MacroButtons.h"
#include "MacroHostTables.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
namespace IDomal = dispid::IDomal;
namespace Events = dispid::DomalEvents;
using testing::MacroHostTables;

// A picture argument: header length, a 40-byte header of a 24-bit bitmap
// of width x height, then the bits, bottom row first. Row y of the picture
// is red y * 100, column x green x * 100; the lengths may be falsified.
struct PictureShape {
    int32_t width = 2;
    int32_t height = 2;
    uint32_t headerLength = 40;
    // Cut after the array is laid out, so the header still promises the full picture.
    int bitsShort = 0;  // bytes left off the end
};

// Builds the byte array a macro would pass. The default 2 x 2 shape gives 4 + 40 header bytes and
// two rows of 8, 60 bytes in all.
Variant Picture(const PictureShape& shape)
{
    QByteArray bytes(4 + 40, '\0');
    qToLittleEndian<uint32_t>(shape.headerLength, bytes.data());
    qToLittleEndian<uint32_t>(40, bytes.data() + 4);
    qToLittleEndian<int32_t>(shape.width, bytes.data() + 8);
    qToLittleEndian<int32_t>(shape.height, bytes.data() + 12);
    qToLittleEndian<uint16_t>(1, bytes.data() + 16);
    qToLittleEndian<uint16_t>(24, bytes.data() + 18);
    // Bitmap rows are padded to a multiple of 4 bytes: two pixels take 6 bytes, and (6 + 3) / 4 *
    // 4 = 8.
    const int stride = (shape.width * 3 + 3) / 4 * 4;
    // Shapes with a false size get a header but no rows: a negative height ends the loop at once,
    // and the width limits keep 0 and 4097 out of it.
    for (int row = shape.height - 1; row >= 0 && shape.width > 0 && shape.width <= 8; --row) {
        QByteArray line(stride, '\0');
        for (int x = 0; x < shape.width; ++x) {
            line[x * 3 + 1] = char(x * 100);  // blue, green, red
            line[x * 3 + 2] = char(row * 100);
        }
        bytes.append(line);
    }
    bytes.chop(shape.bitsShort);
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(bytes.size()), 0}});
    std::memcpy(array->Bytes().data(), bytes.constData(), size_t(bytes.size()));
    return Variant(std::move(*array));
}

class MacroButtonsTest : public testing::MacroHostTest {
protected:
    int32_t DefButton(testing::TestClient& client, int32_t info)
    {
        return Call(client, IDomal::DefButton, {Picture({}), Variant(info), Variant(QStringLiteral("Tip")), Variant(9)});
    }
};

TEST_F(MacroButtonsTest, DefButtonDefinesAShownButtonWithItsPictureAtOnce)
{
    testing::TestClient client;
    const int32_t id = DefButton(client, 1 | 0x100 | 0x70000);
    ASSERT_NE(id, 0);
    // The button is defined first, through slot 5, and the slots that show and enable it follow
    // with the handle 700 that the definition gave.
    EXPECT_EQ(m_tables->calls,
              QStringList({QStringLiteral("buttons 5 [61,1,1,0]"), QStringLiteral("buttons 1 [700,1]"),
                           QStringLiteral("buttons 0 [700,1]"), QStringLiteral("buttons 3 [700,0]")}));
    ASSERT_EQ(m_tables->buttons.size(), 1);
    const testing::DefinedButton& defined = m_tables->buttons.first();
    // The host carries the client's id as user data.
    EXPECT_EQ(defined.descriptor.userData, id);
    EXPECT_EQ(defined.descriptor.variantCount, 1);
    EXPECT_EQ(defined.texts, QStringList({QStringLiteral("Tip")}));
    // The bottom row of the bits is the picture's lowest row.
    const QImage& picture = defined.pictures.first();
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 100, 0));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(100, 100, 0));
}

struct BadPictureCase {
    const char* name;
    PictureShape shape;
};

// The fixture already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class MacroButtonsBadPictureTest : public MacroButtonsTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(MacroButtonsBadPictureTest, IsRefusedWithErrorAndNothingIsDefined)
{
    testing::TestClient client;
    ErrorInfo error;
    Variant result;
    EXPECT_EQ(client.domal->Invoke(IDomal::DefButton, DISPATCH_METHOD,
                                   {Picture(GetParam().shape), Variant(1), Variant(QString()), Variant(0)}, &result,
                                   &error),
              DISP_E_EXCEPTION);
    EXPECT_EQ(error.description, QStringLiteral("Parametr neobsahuje platný obrázek Domalu!"));
    EXPECT_TRUE(m_tables->calls.isEmpty());
    // The next button is the first the client has.
    EXPECT_EQ(client.Call(IDomal::DeleteButton, {Variant(0x40000000)}, &result), S_OK);
    EXPECT_EQ(result.AsBool(), VARIANT_FALSE);
}

// The limits are tried just beyond their edge: 39 is one below the 40-byte header, 4097 one above
// the widest picture, and one byte off leaves 59 of the 60 needed.
const BadPictureCase kBadPictureCases[] = {
    {"HeaderLengthBeyondTheArray", {2, 2, 1000, 0}},
    {"HeaderLengthBelowTheHeader", {2, 2, 39, 0}},
    {"NoWidth", {0, 2, 40, 0}},
    {"NegativeHeight", {2, -2, 40, 0}},
    {"WiderThan4096", {4097, 1, 40, 0}},
    {"BitsCutShort", {2, 2, 40, 1}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, MacroButtonsBadPictureTest, ::testing::ValuesIn(kBadPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlacementCase {
    const char* name;
    int32_t info;
    QStringList definitions;  // buttons slot 5: window, kind, place, separator flag
};

class MacroButtonsPlacementTest : public MacroButtonsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MacroButtonsPlacementTest, SeparatorsAndPlaceFollowTheInfo)
{
    testing::TestClient client;
    DefButton(client, GetParam().info);
    // The space after the 5 keeps the filter to that slot; the calls that show and enable the
    // button are dropped.
    EXPECT_EQ(m_tables->CallsOf(QStringLiteral("buttons")).filter(QStringLiteral("buttons 5 ")),
              GetParam().definitions);
}

// A separator is a definition of its own, with kind 3 and flag 7, in the same window and place as
// its button. It comes first in the list when it stands before the button and second when it
// stands after. In these cases 0x100 gives kind 1, 0x200 kind 2 and neither of them kind 0.
const PlacementCase kPlacementCases[] = {
    {"CheckButtonAtStartWithSeparatorBefore", 1 | 0x200 | 0x4000000 | 0x1000000,
     {QStringLiteral("buttons 5 [61,3,0,7]"), QStringLiteral("buttons 5 [61,2,0,0]")}},
    {"PlainButtonAtEndWithSeparatorAfter", 1 | 0x8000000 | 0x2000000,
     {QStringLiteral("buttons 5 [61,0,2,0]"), QStringLiteral("buttons 5 [61,3,2,7]")}},
    // The left panel of both modes is the construction panel.
    {"LeftPanelOfBothModes", 4 | 0x100 | 0x20000 | 0x40000, {QStringLiteral("buttons 5 [91,1,1,0]")}},
    {"LeftPanelOfDesign", 4 | 0x100 | 0x40000, {QStringLiteral("buttons 5 [71,1,1,0]")}},
    {"LowerPanelHasNoWindow", 2 | 0x100, {QStringLiteral("buttons 5 [0,1,1,0]")}},
};

INSTANTIATE_TEST_SUITE_P(Placement, MacroButtonsPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A multi button is built up in steps: the button, then its variants, then a state. Until that
// first state the host hears nothing, so a macro can add variants without a half-finished button
// showing.
TEST_F(MacroButtonsTest, AButtonReachesTheHostOnlyWithItsFirstStateAndChangesOnlyWhatDiffers)
{
    testing::TestClient client;
    const int32_t id = Call(client, IDomal::DefMultiButton, {Variant(1 | 0x100)});
    const int32_t variant = Call(client, IDomal::DefMultiButtonVariant,
                                 {Variant(id), Picture({}), Variant(QStringLiteral("A")), Variant(1)});
    EXPECT_EQ(variant, 1);
    EXPECT_TRUE(m_tables->calls.isEmpty());
    // A variant id is not a button id.
    EXPECT_EQ(Call(client, IDomal::SetButtonState, {Variant(variant), Variant(0), Variant(true), Variant(true),
                                                    Variant(true)}),
              0);
    EXPECT_TRUE(m_tables->calls.isEmpty());

    EXPECT_EQ(Call(client, IDomal::SetButtonState, {Variant(id), Variant(0), Variant(false), Variant(true),
                                                    Variant(false)}),
              1);
    m_tables->calls.clear();
    // The host shows it enabled now: pressing it and disabling it change both.
    m_tables->state = HostButtonState{id, 1, 1, 0, 0, 0};
    EXPECT_EQ(Call(client, IDomal::SetButtonState, {Variant(id), Variant(0), Variant(true), Variant(true),
                                                    Variant(false)}),
              1);
    // The library first asks for the current state through slot 4. Visibility already matches, so
    // slot 1 is not called; slot 2 presses the button and slot 0 disables it.
    EXPECT_EQ(m_tables->calls,
              QStringList({QStringLiteral("buttons 4 [700]"), QStringLiteral("buttons 2 [700,1]"),
                           QStringLiteral("buttons 3 [700,0]"), QStringLiteral("buttons 0 [700,0]")}));
}

TEST_F(MacroButtonsTest, GetButtonStateOfAnUnknownButtonLeavesTheOutsAlone)
{
    testing::TestClient client;
    // Pressed and enabled start as the opposite of what the known button reports further down, so
    // a value left alone and a value written cannot be confused.
    Variant pressed = Variant::Bool(VARIANT_FALSE);
    Variant visible = Variant::Bool(VARIANT_FALSE);
    Variant enabled = Variant::Bool(VARIANT_TRUE);
    Variant result;
    EXPECT_EQ(client.Call(IDomal::GetButtonState,
                          {Variant(0x7000), Variant::ByRef(&pressed), Variant::ByRef(&visible),
                           Variant::ByRef(&enabled)},
                          &result),
              S_OK);
    // An unknown id is told by the false result, not by the HRESULT, which is S_OK in both halves
    // of the test.
    EXPECT_EQ(result.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(pressed.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(enabled.AsBool(), VARIANT_TRUE);

    const int32_t id = DefButton(client, 1);
    // Disabled, visible and pressed: both checked outs have to change from their starting values.
    m_tables->state = HostButtonState{id, 0, 1, 1, 0, 0};
    EXPECT_EQ(client.Call(IDomal::GetButtonState,
                          {Variant(id), Variant::ByRef(&pressed), Variant::ByRef(&visible), Variant::ByRef(&enabled)},
                          &result),
              S_OK);
    EXPECT_EQ(result.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(pressed.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(enabled.AsBool(), VARIANT_FALSE);
}

// Ids alone give no rights: another client that knows the id gets 0 from each of the three calls
// tried here, and the host is not called. When the owner ends its connection, its button is
// removed from the host in one call.
TEST_F(MacroButtonsTest, AClientActsOnlyOnItsOwnButtonsAndTheyLeaveWithItsConnection)
{
    testing::TestClient owner;
    testing::TestClient other;
    const int32_t id = DefButton(owner, 1);
    const int32_t how = Call(owner, IDomal::DefHowButton,
                             {Variant(id), Picture({}), Variant(0), Variant(QStringLiteral("How")), Variant(0)});
    ASSERT_NE(how, 0);
    m_tables->calls.clear();
    EXPECT_EQ(Call(other, IDomal::DeleteButton, {Variant(id)}), 0);
    EXPECT_EQ(Call(other, IDomal::SetButtonState, {Variant(id), Variant(0), Variant(true), Variant(true),
                                                   Variant(true)}),
              0);
    EXPECT_EQ(Call(other, IDomal::DefMultiButtonVariant, {Variant(id), Picture({}), Variant(QString()), Variant(0)}),
              0);
    EXPECT_TRUE(m_tables->calls.isEmpty());

    owner.Call(IDomal::EndMe, {});
    EXPECT_EQ(m_tables->calls, QStringList({QStringLiteral("buttons 7 [700]")}));
    // Its how tool is gone: the host's callbacks for it do nothing.
    const float point[2] = {1.0f, 2.0f};
    // The host may still hold the callbacks after the owner has gone, so a call with the old
    // handle must find no tool, answer 0 and send no event.
    EXPECT_EQ(m_tables->howTools.first().callbacks.mouseMove(testing::kFirstHowHandle, 5, point), 0);
    EXPECT_TRUE(owner.sink->events.isEmpty());
}

// Defining a How tool on a multi button turns the button into a bar with an entry for each
// variant. The change is final: from then on no variant can be added.
TEST_F(MacroButtonsTest, AHowToolMovesTheButtonsVariantsIntoABarForGood)
{
    testing::TestClient client;
    const int32_t id = Call(client, IDomal::DefMultiButton, {Variant(1 | 0x1000000)});
    const int32_t first = Call(client, IDomal::DefMultiButtonVariant,
                               {Variant(id), Picture({}), Variant(QStringLiteral("A")), Variant(0)});
    Call(client, IDomal::DefMultiButtonVariant, {Variant(id), Picture({}), Variant(QStringLiteral("B")), Variant(0)});
    // Attached to the first variant through the button's own id.
    const int32_t how = Call(client, IDomal::DefHowButton,
                             {Variant(id), Picture({}), Variant(0x1000000 | 4), Variant(QStringLiteral("H")), Variant(0)});
    EXPECT_NE(how, 0);
    // In this log 900 is the bar, and 901 and 902 are the entries of A and B in the order they
    // were defined. The last call ties the tool's handle 800 to 901, the first variant.
    EXPECT_EQ(m_tables->calls,
              QStringList({QStringLiteral("bar 0 [1,0]"), QStringLiteral("bar 6 []"), QStringLiteral("bar 3 []"),
                           QStringLiteral("bar 7 [900,901]"), QStringLiteral("bar 3 []"),
                           QStringLiteral("bar 7 [900,902]"), QStringLiteral("bar 4 [901,800,7]")}));
    const HostHowToolDescriptor& descriptor = m_tables->howTools.first();
    EXPECT_EQ(descriptor.id, how);
    // With this info the host gets no snap callback; the tests that pass kHowCustomSnap do get
    // one.
    EXPECT_EQ(descriptor.callbacks.statusText, nullptr);
    EXPECT_EQ(descriptor.callbacks.snap, nullptr);
    EXPECT_NE(descriptor.callbacks.mouseMove, nullptr);

    // No variant can follow, and its id is used up.
    EXPECT_EQ(Call(client, IDomal::DefMultiButtonVariant, {Variant(id), Picture({}), Variant(QString()), Variant(0)}),
              0);
    const int32_t other = Call(client, IDomal::DefMultiButton, {Variant(1)});
    // Variant ids come from one running count across buttons: if A has 1, B has 2, the refused one
    // used 3, and this one gets 4.
    EXPECT_EQ(Call(client, IDomal::DefMultiButtonVariant, {Variant(other), Picture({}), Variant(QString()), Variant(0)}),
              first + 3);
    // The bar is defined at the position found in the panel.
    EXPECT_EQ(Call(client, IDomal::SetButtonPosition, {Variant(id), Variant(30), Variant(2), Variant(false)}), 1);
    m_tables->calls.clear();
    Call(client, IDomal::SetButtonState, {Variant(id), Variant(0), Variant(false), Variant(true), Variant(true)});
    EXPECT_EQ(m_tables->calls.first(), QStringLiteral("bar 9 [900,7,3,32,0]"));
}

// The order of work shows here: the tool is registered with the host before its variant is looked
// up. With no variant to attach it to, the macro gets 0 and the trace says why, but the
// registration stands.
TEST_F(MacroButtonsTest, AHowToolOnAButtonWithoutVariantsStaysRegisteredButAnswersNone)
{
    testing::TestClient client;
    const int32_t id = Call(client, IDomal::DefMultiButton, {Variant(1)});
    EXPECT_EQ(Call(client, IDomal::DefHowButton, {Variant(id), Picture({}), Variant(0), Variant(QString()), Variant(0)}),
              0);
    EXPECT_TRUE(m_host.traces.contains(QStringLiteral("Variant not found")));
    EXPECT_EQ(m_tables->CallsOf(QStringLiteral("bar")).first(), QStringLiteral("bar 0 [0,0]"));
}

TEST_F(MacroButtonsTest, TheStateRefreshHidesAButtonOutsideItsModes)
{
    testing::TestClient client;
    DefButton(client, 1 | kButtonDesignMode);
    const ButtonRefreshCallback refresh = m_tables->buttons.first().descriptor.stateRefresh;
    m_host.mode = 1;
    m_tables->calls.clear();
    // The host calls this to have the button's state brought up to date. In mode 1 the design
    // button is hidden and nothing more is sent; in mode 2 it is shown and then enabled.
    refresh(testing::kFirstHostButton);
    EXPECT_EQ(m_tables->calls, QStringList({QStringLiteral("buttons 1 [700,0]")}));
    m_host.mode = 2;
    m_tables->calls.clear();
    refresh(testing::kFirstHostButton);
    EXPECT_EQ(m_tables->calls, QStringList({QStringLiteral("buttons 1 [700,1]"), QStringLiteral("buttons 0 [700,1]")}));
}

TEST_F(MacroButtonsTest, ClicksReachTheOwnerAsButtonChangeWithTheHostsState)
{
    testing::TestClient client;
    const int32_t id = DefButton(client, 1 | 0x200);
    const HostButtonDescriptor& descriptor = m_tables->buttons.first().descriptor;
    m_tables->state = HostButtonState{id, 1, 1, 1, 0, 2};
    // The kind of click becomes the event's second argument: a plain click gives 2, one with the
    // top bit set gives 1, and a right click 3.
    descriptor.click(testing::kFirstHostButton, 0, 0);
    descriptor.click(testing::kFirstHostButton, 0, 0x80000000u);
    descriptor.rightClick(testing::kFirstHostButton);
    ASSERT_EQ(client.sink->events, QList<DISPID>({Events::ButtonChange, Events::ButtonChange, Events::ButtonChange}));
    const auto event = [&](int i) { return client.sink->arguments[i][1].AsI4(); };
    EXPECT_EQ(event(0), 2);
    EXPECT_EQ(event(1), 1);
    EXPECT_EQ(event(2), 3);
    // The remaining arguments are the state set above: the 2 in third place is its last field,
    // followed by the three flags.
    EXPECT_TRUE(client.sink->arguments[0] ==
                std::vector<Variant>({Variant(id), Variant(2), Variant(2), Variant(true), Variant(true), Variant(true)}));
}

TEST_F(MacroButtonsTest, AnInProcessCallersBitmapIsCopiedAndABadOneRefused)
{
    testing::TestClient client;
    int32_t id = -1;
    {
        // The pixels are overwritten and freed before the host's picture is read, so the colours
        // survive only if the library made its own copy.
        std::vector<uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        const HostBitmap bitmap{3, 1, pixels.data()};
        ASSERT_EQ(client.domal->DefButtonBitmap(&bitmap, 1, "In", 4, &id), S_OK);
        pixels.assign(3, 0);
    }
    ASSERT_EQ(m_tables->buttons.size(), 1);
    const QImage& picture = m_tables->buttons.first().pictures.first();
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(m_tables->buttons.first().descriptor.userData, id);

    int32_t variant = -1;
    const HostBitmap empty{0, 1, nullptr};
    // An empty bitmap is answered with S_OK and the id 0, so a caller has to look at the id as
    // well. A null out pointer gives E_POINTER.
    EXPECT_EQ(client.domal->DefMultiButtonVariantBitmap(id, &empty, "Leer", 0, &variant), S_OK);
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(client.domal->DefMultiButtonVariantBitmap(id, nullptr, "Leer", 0, nullptr), E_POINTER);
    // A client that was not started is turned away with E_ACCESSDENIED, whatever its other
    // arguments are.
    testing::TestClient unstarted(false);
    EXPECT_EQ(unstarted.domal->DefMultiButtonVariantBitmap(id, nullptr, "Leer", 0, &variant), E_ACCESSDENIED);
}

struct OneClickCase {
    const char* name;
    Variant picture;
    HRESULT result;
    QStringList hostCalls;
};

class MacroButtonsOneClickTest : public MacroButtonsTest, public ::testing::WithParamInterface<OneClickCase> {};

TEST_P(MacroButtonsOneClickTest, APictureGoesWithTheRequestOnlyWhenItIsOne)
{
    testing::TestClient client;
    // Starting the client may itself call host slots; only the calls of the request are to be
    // compared.
    m_host.ClearSlotCalls();
    EXPECT_EQ(client.Call(IDomal::GetOneClick, {Variant(QStringLiteral("Klikni")), GetParam().picture, Variant(5)}),
              GetParam().result);
    EXPECT_EQ(m_host.slotCalls, GetParam().hostCalls);
}

// An empty variant and the number 0 both mean no picture, and the host gets null. Any other value
// must be a valid picture: 7, or an array 3 bytes short, raises an exception before the host is
// called.
const OneClickCase kOneClickCases[] = {
    {"Nothing", Variant(), S_OK, {QStringLiteral("HostInputCallbacks 0 [null,Klikni]")}},
    {"TheNumberZero", Variant(0), S_OK, {QStringLiteral("HostInputCallbacks 0 [null,Klikni]")}},
    {"APicture", Picture({}), S_OK, {QStringLiteral("HostInputCallbacks 0 [ptr,Klikni]")}},
    {"ABrokenPicture", Picture({2, 2, 40, 3}), DISP_E_EXCEPTION, {}},
    {"AnotherNumber", Variant(7), DISP_E_EXCEPTION, {}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, MacroButtonsOneClickTest, ::testing::ValuesIn(kOneClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the how tools' feedback requests to the 2D element table.
class FeedbackElements final : public Graphics2DElements {
public:
    void UpdateElementsForScale(int32_t) override {}
    void RemoveOnCloseProject() override {}
    void ReselectAfterUndo() override {}
    void RemoveOfOwner(int32_t) override {}
    void DrawPrimitivesXor(int32_t connection, const float* point, intptr_t value, int32_t view) override
    {
        drawn.append(QStringLiteral("%1 %2 %3 %4 %5").arg(connection).arg(point[0]).arg(point[1]).arg(value).arg(view));
    }
    void EndPrimitivesXorMove(int32_t connection) override { ended.append(connection); }
    // Answers true once: the flag starts set, and the exchange clears it as it is read.
    bool TakeFeedbackChanged() override { return std::exchange(changed, false); }
    QStringList drawn;
    QList<int32_t> ended;
    bool changed = true;
};

TEST_F(MacroButtonsTest, HowToolStepsReachTheOwnerAndItsFeedbackTheElementTable)
{
    FeedbackElements elements;
    // The library keeps a pointer to this local object, so it is taken back before the test ends.
    // The steps in between use no ASSERT, which would return early and leave the pointer set.
    SetGraphics2DElements(&elements);
    testing::TestClient client;
    const int32_t id = DefButton(client, 1);
    const int32_t how = Call(client, IDomal::DefHowButton,
                             {Variant(id), Picture({}), Variant(kHowCustomSnap), Variant(QString()), Variant(0)});
    const HowToolCallbacks& tool = m_tables->howTools.first().callbacks;
    const int32_t handle = testing::kFirstHowHandle;
    const float point[2] = {1.5f, 2.5f};
    const float none[2] = {0.0f, 0.0f};
    // The client sets its cursor while it hears of the activation.
    client.sink->onEvent = [&](const std::vector<Variant>&) { client.domal->SetHowToolCursor(4711); };
    tool.activation(handle, 1);
    // Taken off again so that the later events do not set the cursor anew.
    client.sink->onEvent = {};
    EXPECT_EQ(tool.mouseMove(handle, 9, point), 1);
    // The same point again is not passed on: the event list below holds a single HowMove for the
    // two calls.
    EXPECT_EQ(tool.mouseMove(handle, 9, point), 0);
    EXPECT_EQ(tool.input(handle, point, none, 1, 0, 1, 0, 0), 0);
    EXPECT_EQ(tool.snap(handle, 9, point, 0.25f), 0);
    tool.feedback(handle, 9, point, 3);
    tool.endFeedback(handle);
    EXPECT_EQ(tool.setCursor(handle), 1);
    SetGraphics2DElements(nullptr);

    EXPECT_EQ(client.sink->events, QList<DISPID>({Events::ButtonChange, Events::HowMove, Events::HowInput,
                                                  Events::HowSnap}));
    // Activation has no event of its own; it arrives as a ButtonChange that carries the How tool's
    // id in place of a button's.
    EXPECT_TRUE(client.sink->arguments[0] ==
                std::vector<Variant>({Variant(how), Variant(2), Variant(0), Variant(true), Variant(true), Variant(true)}));
    EXPECT_TRUE(client.sink->arguments[1] == std::vector<Variant>({Variant(how), Variant(1.5f), Variant(2.5f), Variant(9)}));
    // Extended and mouse.
    EXPECT_EQ(client.sink->arguments[2][5].AsI4(), 5);
    // The text reads connection, point, value, view, so the view 9 that came in first is written
    // last.
    EXPECT_EQ(elements.drawn, QStringList({QStringLiteral("0 1.5 2.5 3 9")}));
    EXPECT_EQ(elements.ended, QList<int32_t>({0}));
    // The cursor chosen during the activation is what setCursor puts on the desktop.
    EXPECT_EQ(m_host.desktop.cursors, QList<intptr_t>({4711}));
}

// The cut view's coordinates are the plan's shifted by (10, 20).
void CutViewPoint(int32_t, const float* point, float* converted)
{
    converted[0] = point[0] + 10.0f;
    converted[1] = point[1] + 20.0f;
}

TEST_F(MacroButtonsTest, AnInputFromACutViewComesInTheCutViewsCoordinates)
{
    // Must be in place before the input: the library converts points through this host slot.
    m_host.SetSlot(HostModelCallbacks, 323, reinterpret_cast<HostFunction>(&CutViewPoint));
    testing::TestClient client;
    const int32_t id = DefButton(client, 1);
    Call(client, IDomal::DefHowButton, {Variant(id), Picture({}), Variant(0), Variant(QString()), Variant(0)});
    const HowToolCallbacks& tool = m_tables->howTools.first().callbacks;
    const float point[2] = {1.0f, 2.0f};
    const float direction[2] = {3.0f, 4.0f};
    // The last argument, 55, is the handle of the cut view. The point (1, 2) becomes (11, 22).
    tool.input(testing::kFirstHowHandle, point, direction, 0, 1, 0, 0, 55);
    // The input's cut view goes on: a move is converted too.
    const float moved[2] = {5.0f, 5.0f};
    // This call names only view 9 and no cut view, so converting (5, 5) to (15, 25) depends on the
    // 55 remembered from the input.
    tool.mouseMove(testing::kFirstHowHandle, 9, moved);
    ASSERT_EQ(client.sink->arguments.size(), 2);
    const std::vector<Variant>& input = client.sink->arguments[0];
    EXPECT_EQ(input[1].AsR4(), 11.0f);
    EXPECT_EQ(input[2].AsR4(), 22.0f);
    // The direction is the converted point less the converted origin.
    EXPECT_EQ(input[3].AsR4(), 3.0f);
    EXPECT_EQ(input[4].AsR4(), 4.0f);
    EXPECT_EQ(input[5].AsI4(), 2);
    // The cut view the input was made in, as its one wrapper.
    const Ref<DispatchObject> inputView = input[6].AsObject();
    ASSERT_TRUE(inputView);
    EXPECT_EQ(inputView, FindOrCreateWrapper(55, kCutViewKind));
    static_cast<CCutView*>(inputView.Get())->SetHandle(0);
    EXPECT_EQ(client.sink->arguments[1][1].AsR4(), 15.0f);
}

// A resource bundle in the program folder with bitmaps/7.png, built by the
// resource compiler.
TEST_F(MacroButtonsTest, DefButtonResReadsThePictureFromABundleElseTheLibrarysOwn)
{
    QTemporaryDir folder;
    // 3 x 5 cannot be mistaken for the library's own picture of 20 x 20.
    QImage seven(3, 5, QImage::Format_ARGB32);
    seven.fill(Qt::red);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bitmaps")));
    ASSERT_TRUE(seven.save(folder.filePath(QStringLiteral("bitmaps/7.png"))));
    QFile qrc(folder.filePath(QStringLiteral("b.qrc")));
    ASSERT_TRUE(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/\"><file>bitmaps/7.png</file></qresource></RCC>");
    qrc.close();
    // The binary form can be loaded at run time from a file, with no need to link it into the
    // test.
    ASSERT_EQ(QProcess::execute(QStringLiteral(QT_RCC_PATH),
                                {QStringLiteral("--binary"), QStringLiteral("--output"),
                                 folder.filePath(QStringLiteral("Knopfe.rcc")), qrc.fileName()}),
              0);
    // The fixture has already registered a host, so the library is cleaned up and registered again
    // with the new program folder. The tables are made anew last, which also starts the list of
    // buttons empty.
    DomalLibrary::Cleanup();
    m_host.programFolder = QFile::encodeName(folder.path());
    m_host.Register();
    m_tables = std::make_unique<MacroHostTables>();

    testing::TestClient client;
    // 0x10007 finds the same picture as 7, as their low 16 bits are equal. The bundle has no 8, so
    // that button gets the library's own picture.
    for (const int32_t id : {7, 0x10007, 8}) {
        Call(client, IDomal::DefButtonRes,
             {Variant(id), Variant(QStringLiteral("Knopfe.rcc")), Variant(1), Variant(QString()), Variant(0)});
    }
    // The name leads out of the program folder, so the library's own picture is used although the
    // bundle has a 7.
    Call(client, IDomal::DefButtonRes,
         {Variant(7), Variant(QStringLiteral("../Knopfe.rcc")), Variant(1), Variant(QString()), Variant(0)});
    // Not finding a picture does not stop the definition: all four calls end in a button.
    ASSERT_EQ(m_tables->buttons.size(), 4);
    EXPECT_EQ(m_tables->buttons[0].pictures.first(), seven);
    EXPECT_EQ(m_tables->buttons[1].pictures.first(), seven);
    EXPECT_EQ(m_tables->buttons[2].pictures.first().size(), QSize(20, 20));
    EXPECT_EQ(m_tables->buttons[3].pictures.first().size(), QSize(20, 20));
}

// A macro answers its How tool's input through the tool data of the run,
// which lives from the tool's activation to its deactivation.
TEST_F(MacroButtonsTest, AMacroAnswersItsHowToolsInputThroughTheRunningToolsData)
{
    testing::TestClient client;
    const int32_t id = DefButton(client, 1);
    Call(client, IDomal::DefHowButton, {Variant(id), Picture({}), Variant(kHowCustomSnap), Variant(QString()), Variant(0)});
    const HowToolCallbacks& tool = m_tables->howTools.first().callbacks;
    const int32_t handle = testing::kFirstHowHandle;
    // Asks through Invoke, as a macro would; the answer is a null object while no tool runs.
    const auto runningTool = [&client] {
        Variant data;
        EXPECT_EQ(client.domal->Invoke(IDomal::RunningTool, DISPATCH_PROPERTYGET, {}, &data, nullptr), S_OK);
        return data.AsObject();
    };
    EXPECT_FALSE(runningTool());
    tool.activation(handle, 1);
    const Ref<DispatchObject> data = runningTool();
    ASSERT_TRUE(data);
    EXPECT_EQ(runningTool().Get(), data.Get());

    client.sink->onEvent = [&](const std::vector<Variant>&) {
        // Called while the input event is still being handled, so the answer is ready when the
        // callback returns to the host.
        data->Invoke(dispid::IToolData::Finish, DISPATCH_METHOD, {}, nullptr, nullptr);
    };
    const float point[2] = {1.0f, 2.0f};
    const float none[2] = {0.0f, 0.0f};
    EXPECT_EQ(tool.input(handle, point, none, 0, 0, 1, 0, 0), 1);
    client.sink->onEvent = {};
    // The answer holds for one input only: without a new Finish the same input gives 0 again.
    EXPECT_EQ(tool.input(handle, point, none, 0, 0, 1, 0, 0), 0);

    tool.activation(handle, 0);
    EXPECT_FALSE(runningTool());
    tool.activation(handle, 1);
    const Ref<DispatchObject> next = runningTool();
    // The old data is still held in this test, so its address cannot be used again and a different
    // pointer really means a new object.
    EXPECT_TRUE(next && next.Get() != data.Get());
}

} // namespace
} // namespace dmconn
