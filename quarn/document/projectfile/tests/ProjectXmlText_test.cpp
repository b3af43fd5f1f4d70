/*
 * Checks that AddToIntAttribute adds to a whole number stored as an attribute's text and writes
 * the sum back into the same element. A missing attribute counts as 0 and is created.
 */
#include "projectfile/ProjectXmlText.h"

#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

struct AddCase
{
    const char* name;
    const char* stored; // nullptr: no attribute
    int32_t amount;
    const char* result;
};

class AddToIntAttributeCases : public ::testing::TestWithParam<AddCase>
{};

// The sum stops at the end of the 32-bit range instead of wrapping round: 2147483000 + 1000 gives
// 2147483647. The function returns 0 in that case as well.
TEST_P(AddToIntAttributeCases, AddsInPlace)
{
    const AddCase& c = GetParam();
    platform::XmlDocument document = platform::XmlDocument::create(QStringLiteral("Segment"));
    platform::XmlElement element = document.root();
    if (c.stored)
        element.setAttribute(QStringLiteral("aY"), QString::fromLatin1(c.stored));
    EXPECT_EQ(projectfile::AddToIntAttribute(element, QStringLiteral("aY"), c.amount), 0);
    EXPECT_EQ(element.attribute(QStringLiteral("aY")), QString::fromLatin1(c.result));
}

INSTANTIATE_TEST_SUITE_P(AddToIntAttribute, AddToIntAttributeCases,
                         ::testing::Values(AddCase{"ToAValue", "1200", 500, "1700"},
                                           AddCase{"MissingIsCreated", nullptr, 500, "500"},
                                           AddCase{"Negative", "100", -300, "-200"},
                                           AddCase{"StopsAtTheRangesEnd", "2147483000", 1000, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
