/*
 * Checks CDatabaseAliasList in memory, with no settings file: pairs of database and texture names
 * first, then substitutions of one database for another.
 */
#include "CDatabaseAliasList.h"

#include <gtest/gtest.h>

namespace {

TEST(CDatabaseAliasListTest, FindsNamesWithoutRegardToCase)
{
    CDatabaseAliasList list;
    list.Add("abc.mdb", "abc");
    list.Add("ABC.mdb", "second");
    QString textures;
    ASSERT_TRUE(list.Lookup(u"Abc.MDB", textures));
    EXPECT_EQ(textures, "abc") << "the first pair of that name counts";
    // The result is the index of the changed pair: 0, the first of the two whose names differ only
    // in case.
    EXPECT_EQ(list.SetTextures(u"ABC.mdb", "new"), 0);
    ASSERT_TRUE(list.Lookup(u"abc.mdb", textures));
    EXPECT_EQ(textures, "new");
}

TEST(CDatabaseAliasListTest, UnknownNamesAreReported)
{
    CDatabaseAliasList list;
    list.Add("a.mdb", "a");
    // A marker value, to show that a failed lookup leaves its output alone.
    QString textures = "untouched";
    EXPECT_FALSE(list.Lookup(u"b.mdb", textures));
    EXPECT_EQ(textures, "untouched");
    EXPECT_EQ(list.SetTextures(u"b.mdb", "b"), -1);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(CDatabaseAliasListTest, SubstitutionsAreFoundByNameAndVersionWithoutRegardToCase)
{
    CDatabaseAliasList list;
    list.AddSubstitution({"/db/Old.mdb", "Old", "v1", "old"}, {"/db/New.mdb", "New", "v2", "new"});
    // An empty second reference records that the database has no replacement.
    list.AddSubstitution({"/db/Gone.mdb", "Gone", "v1", "gone"}, {});
    DatabaseReference replacement;
    bool hasReplacement = false;
    ASSERT_TRUE(list.FindSubstitution(u"OLD", u"V1", replacement, hasReplacement));
    EXPECT_TRUE(hasReplacement);
    EXPECT_EQ(replacement.path, "/db/New.mdb");
    EXPECT_EQ(replacement.name, "New");
    EXPECT_EQ(replacement.version, "v2");
    EXPECT_EQ(replacement.textures, "new");

    // Clears the previous answer, so the empty path below shows that nothing was filled in.
    replacement = {};
    ASSERT_TRUE(list.FindSubstitution(u"gone", u"v1", replacement, hasReplacement));
    EXPECT_FALSE(hasReplacement) << "a declined database";
    EXPECT_TRUE(replacement.path.isEmpty());
    // The version v2 belongs to the replacement, not to the database replaced, so nothing matches.
    EXPECT_FALSE(list.FindSubstitution(u"Old", u"v2", replacement, hasReplacement));
    EXPECT_TRUE(list.HasName(u"gone"));
}

} // namespace
