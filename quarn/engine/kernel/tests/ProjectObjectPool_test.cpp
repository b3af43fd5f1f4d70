#include "kernel/ProjectObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A pooled base and a larger derived class, deleted through the base as the
// project deletes its areas: the slot must go back at the derived size.
struct Shape : ProjectPooled
{
    explicit Shape(uint8_t mark) { std::fill(std::begin(bytes), std::end(bytes), mark); }
    virtual ~Shape() = default;
    virtual bool Holds(uint8_t mark) const
    {
        return std::all_of(std::begin(bytes), std::end(bytes), [mark](uint8_t b) { return b == mark; });
    }
    uint8_t bytes[40];
};

struct LargeShape : Shape
{
    explicit LargeShape(uint8_t mark) : Shape(mark) { std::fill(std::begin(more), std::end(more), mark); }
    bool Holds(uint8_t mark) const override
    {
        return Shape::Holds(mark) &&
               std::all_of(std::begin(more), std::end(more), [mark](uint8_t b) { return b == mark; });
    }
    uint8_t more[900];
};

std::unique_ptr<Shape> Make(size_t i)
{
    const auto mark = static_cast<uint8_t>(i % 251);
    if (i % 3 == 0)
        return std::make_unique<LargeShape>(mark);
    return std::make_unique<Shape>(mark);
}

// Objects of both sizes come and go in turn; every object still alive keeps
// what was written into it, whatever slots were released and taken again.
TEST(ProjectObjectPool, ObjectsDeletedThroughTheirBaseLeaveTheOthersWhole)
{
    constexpr size_t kObjects = 30'000;
    std::vector<std::unique_ptr<Shape>> shapes;
    for (size_t i = 0; i < kObjects; ++i)
        shapes.push_back(Make(i));
    for (size_t i = 0; i < kObjects; i += 2)
        shapes[i].reset();
    for (size_t i = 0; i < kObjects; i += 2)
        shapes[i] = Make(i + 1);
    for (size_t i = 0; i < kObjects; ++i) {
        const auto mark = static_cast<uint8_t>((i % 2 == 0 ? i + 1 : i) % 251);
        ASSERT_TRUE(shapes[i]->Holds(mark)) << i;
        ASSERT_EQ(reinterpret_cast<uintptr_t>(shapes[i].get()) % alignof(std::max_align_t), 0u) << i;
    }
}

} // namespace
