/*
 * Checks that values survive the trip to their D-Bus form and back, and that malformed wire values
 * are refused. EncodeVariant turns a Variant into a WireVariant; DecodeVariant reverses a single
 * value, while DecodeArguments handles a whole argument list, with by-reference values and a
 * memory budget. Objects go through FakeMapper, whose table of exported objects links both
 * directions, so a round trip needs the same mapper for encoding and decoding. The refused cases
 * are built by hand, because they combine types, bounds and data that contradict each other.
 */
#include "WireFormat.h"

#include "DispatchObject.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <map>
#include <ostream>

namespace platform {
namespace {

// Objects of this process travel as "me" references, and only those it handed out come back.
class FakeMapper final : public WireObjectMapper {
public:
    // The path is made from the object's address, so exporting one object twice gives the same
    // path and a single entry. A null object travels as an empty owner with the path "/" and is
    // not recorded.
    HRESULT Export(const Ref<DispatchObject>& object, WireObjectRef* reference) override
    {
        const QString path = object ? QString("/o%1").arg(quintptr(object.Get())) : QString("/");
        if (object)
            exported[path] = object;
        *reference = WireObjectRef{object ? QString("me") : QString(), QDBusObjectPath(path)};
        return S_OK;
    }
    HRESULT Import(const WireObjectRef& reference, Ref<DispatchObject>* object) override
    {
        // The null form is recognised first, since it has no entry in exported and would be
        // refused below.
        if (reference.owner.isEmpty() && reference.path.path() == "/") {
            *object = {};
            return S_OK;
        }
        // Both parts must match: a known path under another owner is refused, and so is an unknown
        // path under "me".
        const auto found = exported.find(reference.path.path());
        if (reference.owner != "me" || found == exported.end())
            return RPC_E_INVALID_DATA;
        *object = found->second;
        return S_OK;
    }
    std::map<QString, Ref<DispatchObject>> exported;
};

// Fills by storage position whatever the bounds are. Most thirds are not exact in binary, so a
// float that changed on its way through a double would show up. Any type but VT_R4 gets text such
// as "0ř", so the element type must be able to take it.
Variant Matrix(VARTYPE type, std::vector<SafeArrayBound> bounds)
{
    SafeArray array = *SafeArray::Create(type, bounds);
    for (std::size_t i = 0; i < array.ElementCount(); ++i)
        array.Put(i, type == VT_R4 ? Variant(float(i) / 3) : Variant(QString::number(i) + QString::fromUtf8("ř")));
    return Variant(std::move(array));
}

Variant NestedVariants()
{
    // The indices run from -1 to 1, while Put below takes the storage positions 0 to 2.
    SafeArray array = *SafeArray::Create(VT_VARIANT, {{3, -1}});
    array.Put(0, Variant::I2(-7));
    array.Put(1, Matrix(VT_R4, {{2, 0}}));
    array.Put(2, Variant::Null());
    return Variant(std::move(array));
}

struct RoundTripCase {
    const char* name;
    Variant value;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase kRoundTripCases[] = {
    {"Empty", Variant()},
    {"Null", Variant::Null()},
    {"Short", Variant::I2(-12345)},
    {"Long", Variant(int32_t(-2000000000))},
    {"FloatStaysSingle", Variant(0.1f)},
    {"Double", Variant(0.1)},
    {"TrueBool", Variant::Bool(VARIANT_TRUE)},
    {"Byte", Variant::UI1(255)},
    {"ErrorCode", Variant::Error(DISP_E_PARAMNOTFOUND)},
    {"CzechText", Variant(QString::fromUtf8("Překročený čas"))},
    {"FloatMatrixFromZero", Matrix(VT_R4, {{5, 0}, {3, 0}})},
    {"FloatMatrixFromOne", Matrix(VT_R4, {{4, 1}, {4, 1}})},
    {"TextArray", Matrix(VT_BSTR, {{2, 5}})},
    {"VariantsInVariants", NestedVariants()},
};

class WireRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WireRoundTripTest, ValueComesBackAsItWas)
{
    FakeMapper objects;
    WireVariant wire;
    // ASSERT stops the test here on failure, so a wire value that was never filled is not decoded.
    ASSERT_EQ(EncodeVariant(GetParam().value, objects, &wire), S_OK);
    Variant decoded;
    ASSERT_EQ(DecodeVariant(wire, objects, &decoded), S_OK);
    EXPECT_TRUE(decoded == GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(WireFormat, WireRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts any type next to any value without checking that they fit, which the encoder would not
// produce.
WireVariant Wire(ushort type, const QVariant& value)
{
    WireVariant wire;
    wire.type = type;
    wire.value = QDBusVariant(value);
    return wire;
}

// The type and the element type agree here, but bounds and data are taken as given, so a case can
// make them disagree.
WireVariant WireMatrix(ushort elementType, QList<WireBound> bounds, const QVariant& data)
{
    WireArray array;
    array.elementType = elementType;
    array.bounds = bounds;
    array.data = QDBusVariant(data);
    return Wire(VT_ARRAY | elementType, QVariant::fromValue(array));
}

struct RefusedCase {
    const char* name;
    WireVariant wire;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Floats travel as doubles, so a 4 x 4 float matrix needs 16 of them and 15 are refused. The claim
// of millions is 2^11 * 2^11 = 4194304 doubles, or 32 MiB, with no data behind it; HugeDimensions
// claims 2^62 bytes. ElementTypeDiffersFromType unwraps a well-formed VT_R8 array and wraps it
// again as VT_I4.
const RefusedCase kRefusedCases[] = {
    {"LongCarriedAsDouble", Wire(VT_I4, QVariant(1.0))},
    {"FloatCarriedAsText", Wire(VT_R4, QVariant(QString("1")))},
    {"UnknownType", Wire(0x0FFF, QVariant(1))},
    {"BareVariant", Wire(VT_VARIANT, QVariant(1))},
    {"ReferenceOutsideArguments", Wire(VT_BYREF | VT_I4, QVariant(1))},
    {"FewerElementsThanBounds", WireMatrix(VT_R4, {{4, 1}, {4, 1}}, QVariant::fromValue(QList<double>(15)))},
    {"MoreElementsThanBounds", WireMatrix(VT_I4, {{2, 0}}, QVariant::fromValue(QList<int>(3)))},
    {"BoundsClaimingMillionsWithoutData", WireMatrix(VT_R8, {{1u << 11, 0}, {1u << 11, 0}}, QVariant::fromValue(QList<double>()))},
    {"NoDimensions", WireMatrix(VT_I4, {}, QVariant::fromValue(QList<int>()))},
    {"HugeDimensions", WireMatrix(VT_UI1, {{1u << 31, 0}, {1u << 31, 0}}, QVariant::fromValue(QByteArray()))},
    {"TooManyDimensions", WireMatrix(VT_I4, QList<WireBound>(40, WireBound{1, 0}), QVariant::fromValue(QList<int>{1}))},
    {"ElementTypeDiffersFromType", Wire(VT_ARRAY | VT_I4, WireMatrix(VT_R8, {{1, 0}}, QVariant::fromValue(QList<double>{1})).value.variant())},
    {"DataOfAnotherType", WireMatrix(VT_I4, {{1, 0}}, QVariant::fromValue(QList<double>{1}))},
    {"ReferenceInsideVariantArray",
     WireMatrix(VT_VARIANT, {{1, 0}}, QVariant::fromValue(QList<WireVariant>{Wire(VT_BYREF | VT_I4, QVariant(1))}))},
    {"ObjectOfAThirdProcess",
     Wire(VT_DISPATCH, QVariant::fromValue(WireObjectRef{"someone", QDBusObjectPath("/o1")}))},
    {"ObjectNeverHandedOut", Wire(VT_DISPATCH, QVariant::fromValue(WireObjectRef{"me", QDBusObjectPath("/o1")}))},
};

class WireRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WireRefusedTest, BrokenValueIsRefused)
{
    // Nothing has been exported through this mapper, so even a reference owned by "me" is unknown
    // to it.
    FakeMapper objects;
    Variant decoded;
    EXPECT_EQ(DecodeVariant(GetParam().wire, objects, &decoded), RPC_E_INVALID_DATA);
}

INSTANTIATE_TEST_SUITE_P(WireFormat, WireRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WireFormatTest, ObjectsTravelAsReferences)
{
    FakeMapper objects;
    const Ref<DispatchObject> object(new DispatchObject);
    WireVariant wire;
    ASSERT_EQ(EncodeVariant(Variant::Unknown(object), objects, &wire), S_OK);
    Variant decoded;
    ASSERT_EQ(DecodeVariant(wire, objects, &decoded), S_OK);
    // The interface type has to survive as well: the value went out as VT_UNKNOWN and must not
    // return as VT_DISPATCH.
    EXPECT_EQ(decoded.Type(), VT_UNKNOWN);
    EXPECT_EQ(decoded.AsObject().Get(), object.Get());
}

TEST(WireFormatTest, ByReferenceArgumentsGetVariablesOfTheirOwn)
{
    FakeMapper objects;
    Variant number(int32_t(4));
    Variant anything(QString("x"));
    QList<WireVariant> wire(3);
    ASSERT_EQ(EncodeVariant(Variant::ByRef(&number), objects, &wire[0]), S_OK);
    ASSERT_EQ(EncodeVariant(Variant::ByRefVariant(&anything), objects, &wire[1]), S_OK);
    ASSERT_EQ(EncodeVariant(Variant(1.5f), objects, &wire[2]), S_OK);
    // Holds the variables that the decoded references point to, so it must outlive arguments.
    // Appending to a deque leaves its existing elements where they are, whereas a growing vector
    // would move them and break earlier references.
    std::deque<Variant> storage;
    std::vector<Variant> arguments;
    ASSERT_EQ(DecodeArguments(wire, objects, storage, &arguments), S_OK);
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0].Type(), VT_BYREF | VT_I4);
    EXPECT_TRUE(*arguments[0].Referenced() == number);
    // The reference must lead to a variable made by decoding, so that a write through it cannot
    // reach the sender's number.
    EXPECT_NE(arguments[0].Referenced(), &number);
    EXPECT_EQ(arguments[1].Type(), VT_BYREF | VT_VARIANT);
    EXPECT_TRUE(*arguments[1].Referenced() == anything);
    EXPECT_TRUE(arguments[2] == Variant(1.5f));
}

// The decoded size of a byte array is its bytes, not a value per element.
TEST(WireFormatTest, ALargeByteArrayDecodesIntoPackedBytes)
{
    FakeMapper objects;
    // 16 << 20 is 16777216 bytes. No budget is passed to DecodeArguments below, so its default has
    // to admit an array of this size.
    SafeArray bytes = *SafeArray::Create(VT_UI1, {{16u << 20, 0}});
    bytes.Bytes()[12345] = std::byte{0x5a};
    WireVariant wire;
    ASSERT_EQ(EncodeVariant(Variant(std::move(bytes)), objects, &wire), S_OK);
    std::deque<Variant> storage;
    std::vector<Variant> arguments;
    ASSERT_EQ(DecodeArguments({wire}, objects, storage, &arguments), S_OK);
    ASSERT_EQ(arguments[0].AsArray()->Bytes().size(), std::size_t(16) << 20);
    EXPECT_EQ(arguments[0].AsArray()->At(12345).AsUI1(), 0x5a);
}

struct BudgetCase {
    const char* name;
    Variant value;
    // The limit in bytes for decoding the whole argument list; encoding takes no budget.
    std::size_t budget;
    HRESULT expected;
};

// Sixteen floats take 64 bytes, so sizeof(Variant) + 63 is one byte short of the matrix and the
// Variant holding it. A text of 100 UTF-16 units takes 200 bytes against 150. The last budget
// covers the three elements of the array and leaves 16 bytes for everything else.
const BudgetCase kBudgetCases[] = {
    {"NumbersWithinTheBudget", Matrix(VT_R4, {{4, 0}, {4, 0}}), 1024, S_OK},
    {"NumbersOverTheBudgetFromTheirBoundsAlone", Matrix(VT_R4, {{4, 0}, {4, 0}}), sizeof(Variant) + 63, E_OUTOFMEMORY},
    {"TextOverTheBudget", Variant(QString(100, u'x')), 150, E_OUTOFMEMORY},
    {"VariantArrayOverTheBudget", NestedVariants(), 3 * sizeof(Variant) + 16, E_OUTOFMEMORY},
};

class WireBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(WireBudgetTest, AMessageOverItsBudgetIsRefusedWhole)
{
    FakeMapper objects;
    WireVariant wire;
    ASSERT_EQ(EncodeVariant(GetParam().value, objects, &wire), S_OK);
    std::deque<Variant> storage;
    std::vector<Variant> arguments;
    EXPECT_EQ(DecodeArguments({wire}, objects, storage, &arguments, GetParam().budget), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WireFormat, WireBudgetTest, ::testing::ValuesIn(kBudgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
