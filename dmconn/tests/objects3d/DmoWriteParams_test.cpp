/*
 * Checks CDmoWriteParams from both of its sides: as a dispatch object whose properties are looked
 * up by name and then invoked, and as the keeper of a plain DmoWriteParamsRecord. Put and Get both
 * go through Dispid, so a property name the object does not know fails the test at the lookup,
 * while RecordOf copies out what the object holds. Comparing the two views shows whether a put
 * landed in the right record field.
 */
#include "CDmoWriteParams.h"

#include "DomalTypeLibrary.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;

DISPID Dispid(DispatchObject& object, const char* name)
{
    // A failed lookup is reported with the name but does not stop the test; the caller then
    // invokes whatever id is left here, DISPID_UNKNOWN if nothing was written.
    DISPID dispid = DISPID_UNKNOWN;
    EXPECT_EQ(object.GetIDsOfNames(QString::fromLatin1(name), &dispid), S_OK) << name;
    return dispid;
}

HRESULT Put(DispatchObject& object, const char* name, const Variant& value)
{
    return object.Invoke(Dispid(object, name), DISPATCH_PROPERTYPUT, {value}, nullptr, nullptr);
}

Variant Get(DispatchObject& object, const char* name)
{
    Variant value;
    EXPECT_EQ(object.Invoke(Dispid(object, name), DISPATCH_PROPERTYGET, {}, &value, nullptr), S_OK) << name;
    return value;
}

DmoWriteParamsRecord RecordOf(const CDmoWriteParams& params)
{
    DmoWriteParamsRecord record{};
    params.GetRecord(&record);
    return record;
}

// Pairs a property name with a pointer to its record member, so a flag wired to a neighbouring
// field fails its own row.
struct FlagCase {
    const char* name;
    int32_t DmoWriteParamsRecord::*field;
};

const FlagCase kFlagCases[] = {
    {"LampsDefaultOn", &DmoWriteParamsRecord::lampsDefaultOn},
    {"HasGravity", &DmoWriteParamsRecord::hasGravity},
    {"GravityUp", &DmoWriteParamsRecord::gravityUp},
    {"GravityDefaultOn", &DmoWriteParamsRecord::gravityDefaultOn},
    {"DisplayTurn", &DmoWriteParamsRecord::displayTurn},
};

class DmoFlagTest : public ::testing::TestWithParam<FlagCase> {};

// Any true value is stored as 1 and reads as VARIANT_TRUE.
TEST_P(DmoFlagTest, StoresOneAndReadsTrue)
{
    const Ref<CDmoWriteParams> params(new CDmoWriteParams);
    // 5 is neither 1 nor VARIANT_TRUE (-1), so an object that stored the value unchanged would
    // fail both checks.
    ASSERT_EQ(Put(*params, GetParam().name, Variant::Bool(5)), S_OK);
    EXPECT_EQ(RecordOf(*params).*GetParam().field, 1);
    EXPECT_EQ(Get(*params, GetParam().name).AsBool(), VARIANT_TRUE);
    ASSERT_EQ(Put(*params, GetParam().name, Variant(false)), S_OK);
    EXPECT_EQ(RecordOf(*params).*GetParam().field, 0);
    EXPECT_EQ(Get(*params, GetParam().name).AsBool(), VARIANT_FALSE);
}

INSTANTIATE_TEST_SUITE_P(DmoWriteParams, DmoFlagTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DmoWriteParams, StartsAllZero)
{
    const Ref<CDmoWriteParams> params(new CDmoWriteParams);
    const DmoWriteParamsRecord record = RecordOf(*params);
    EXPECT_EQ(record.defaultZ, 0.0f);
    EXPECT_EQ(record.logName, nullptr);
    EXPECT_EQ(record.hasGravity + record.lampsDefaultOn + record.gravityUp + record.gravityDefaultOn +
                  record.displayTurn,
              0);
}

TEST(DmoWriteParams, TheNameIsTheObjectsOwnAndEmptyLeavesNone)
{
    const Ref<CDmoWriteParams> params(new CDmoWriteParams);
    ASSERT_EQ(Put(*params, "LogName", Variant(QStringLiteral("Stůl"))), S_OK);
    EXPECT_EQ(Get(*params, "LogName").AsString(), QStringLiteral("Stůl"));
    ASSERT_EQ(Put(*params, "LogName", Variant(QString())), S_OK);
    EXPECT_EQ(RecordOf(*params).logName, nullptr);
    EXPECT_TRUE(Get(*params, "LogName").AsString().isNull());

    // A record taken over keeps its name after the giver's copy is gone.
    QByteArray hostName("Židle");
    DmoWriteParamsRecord host{1.5f, hostName.constData(), 9, 1, 0, 1, 0, 1};
    params->SetRecord(host);
    // Overwrites the caller's buffer in place: a pointer merely borrowed from it would now read as
    // a row of x.
    hostName.fill('x');
    const DmoWriteParamsRecord kept = RecordOf(*params);
    EXPECT_NE(kept.logName, hostName.constData());
    EXPECT_STREQ(kept.logName, "Židle");
    EXPECT_EQ(kept.reserved, 9);
    EXPECT_EQ(Get(*params, "DefaultZ").AsR4(), 1.5f);
}

} // namespace
} // namespace dmconn
