/*
 * Checks the alias list's search rules: case is ignored, the first match wins, and an unknown name
 * changes nothing.
 */
#include "CDatabaseAliasList.h"

#include <gtest/gtest.h>

namespace {

TEST(CDatabaseAliasListTest, FindsNamesWithoutRegardToCase)
{
    CDatabaseAliasList list;
    list.Add("abc.mdb", "abc");
    // Add accepts a name already present in other case; this second pair must stay hidden behind
    // the first.
    list.Add("ABC.mdb", "second");
    QString textures;
    ASSERT_TRUE(list.Lookup(u"Abc.MDB", textures));
    EXPECT_EQ(textures, "abc") << "the first pair of that name counts";
    EXPECT_EQ(list.SetTextures(u"ABC.mdb", "new"), 0);
    ASSERT_TRUE(list.Lookup(u"abc.mdb", textures));
    EXPECT_EQ(textures, "new");
}

TEST(CDatabaseAliasListTest, UnknownNamesAreReported)
{
    CDatabaseAliasList list;
    list.Add("a.mdb", "a");
    QString textures = "untouched";
    EXPECT_FALSE(list.Lookup(u"b.mdb", textures));
    // A failed lookup must not clear the caller's value.
    EXPECT_EQ(textures, "untouched");
    EXPECT_EQ(list.SetTextures(u"b.mdb", "b"), -1);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
