#include "xml/XmlNameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Names whose hashes agree in the low 14 bits of the half that picks the
// first slot: in every table of up to 16,384 slots they start at the same
// one, so all but the first few find their slots taken, as in a file
// written against the hash.
std::vector<QByteArray> NamesOnOneSlot(int count)
{
    constexpr uint64_t kSlotBits = 0x3FFF;
    std::vector<QByteArray> names;
    uint64_t slot = 0;
    for (uint64_t candidate = 0; int(names.size()) < count; ++candidate) {
        QByteArray name = "c" + QByteArray::number(candidate, 36);
        const uint64_t first = XmlNameTable::Hash(name) >> 32 & kSlotBits;
        if (names.empty())
            slot = first;
        if (first == slot)
            names.push_back(name);
    }
    return names;
}

struct CollisionCase {
    const char* name;
    int colliding;
    int ordinary;             // names of no particular hash, interned between the colliding ones
    bool collidingFirst;      // the colliding names before the others
};

const CollisionCase kCollisionCases[] = {
    {"OnlyColliding", 20, 0, true},
    // The table grows while the colliding names are in it: each growth
    // places every name again, some of the tree's into free slots.
    {"CollidingBeforeManyOthers", 20, 5'000, true},
    {"CollidingAmongManyOthers", 20, 5'000, false},
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

class XmlNameTableCollisionTest : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(XmlNameTableCollisionTest, EveryNameKeepsItsIdAndNoOtherIsFound)
{
    const CollisionCase& c = GetParam();
    // One more than interned: a colliding name the table never saw.
    std::vector<QByteArray> colliding = NamesOnOneSlot(c.colliding + 1);
    const QByteArray unknownColliding = colliding.back();
    colliding.pop_back();

    std::vector<QByteArray> order;
    const int ordinaryPerColliding = c.collidingFirst ? 0 : c.ordinary / c.colliding;
    int ordinary = 0;
    const auto addOrdinary = [&](int count) {
        for (int i = 0; i < count; ++i)
            order.push_back("o" + QByteArray::number(ordinary++));
    };
    for (const QByteArray& name : colliding) {
        order.push_back(name);
        addOrdinary(ordinaryPerColliding);
    }
    addOrdinary(c.ordinary - ordinary);

    XmlNameTable table;
    for (size_t id = 0; id < order.size(); ++id)
        ASSERT_EQ(table.intern(order[id]), uint32_t(id)) << order[id].constData();
    ASSERT_EQ(table.size(), qsizetype(order.size()));
    for (size_t id = 0; id < order.size(); ++id) {
        EXPECT_EQ(table.find(order[id]), uint32_t(id)) << order[id].constData();
        EXPECT_EQ(table.intern(order[id]), uint32_t(id)) << order[id].constData();
        EXPECT_EQ(table.name(uint32_t(id)), order[id]);
    }
    EXPECT_EQ(table.size(), qsizetype(order.size()));
    EXPECT_EQ(table.find(unknownColliding), XmlNameTable::kNone);
    EXPECT_EQ(table.find("o-unknown"), XmlNameTable::kNone);
    EXPECT_EQ(table.find(""), XmlNameTable::kNone);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlNameTableCollisionTest, ::testing::ValuesIn(kCollisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
