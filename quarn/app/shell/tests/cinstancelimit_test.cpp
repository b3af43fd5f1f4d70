/*
 * Checks how CInstanceLimit hands out a fixed number of program slots, each backed by a lock file
 * in a given folder. Acquire returns 0 when a slot was taken and 1 when the program is refused;
 * TakenIndex then tells which slot it is. Each test has its own temporary folder, so locks do not
 * carry over.
 */
#include "CInstanceLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString kBase = QStringLiteral("Global\\{0979E6C3-1AF2-11D6-A681-0020182E43E5}");

class InstanceLimitTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(InstanceLimitTest, SlotsAreNamedAfterTheBase)
{
    const CInstanceLimit limit(kBase, 2, folder.path());
    EXPECT_EQ(limit.Names(), QStringList({kBase + QStringLiteral("_0"), kBase + QStringLiteral("_1")}));
    EXPECT_EQ(CInstanceLimit(QString(), 1, folder.path()).Names(), QStringList{QStringLiteral("Quarn_CInstanceLimit_0")});
    // The base contains a backslash, which is a path separator on Windows, so it must not reach
    // the lock file's path.
    EXPECT_FALSE(limit.LockPath(0).contains(u'\\'));
}

// Each limit opens its own lock files, so within one process they stand for
// separate programs.
TEST_F(InstanceLimitTest, TwoSlotsThenRefusedAndAFreedSlotIsTakenAgain)
{
    CInstanceLimit first(kBase, 2, folder.path());
    CInstanceLimit second(kBase, 2, folder.path());
    CInstanceLimit third(kBase, 2, folder.path());
    ASSERT_EQ(first.Acquire(), 0);
    EXPECT_EQ(first.TakenIndex(), 0);
    ASSERT_EQ(second.Acquire(), 0);
    EXPECT_EQ(second.TakenIndex(), 1);
    EXPECT_EQ(third.Acquire(), 1);
    EXPECT_FALSE(third.IsHeld());

    // Slots 0 and 1 were held and the third limit was refused. With slot 0 released and slot 1
    // still held, the fourth limit gets index 0.
    first.Release();
    CInstanceLimit fourth(kBase, 2, folder.path());
    ASSERT_EQ(fourth.Acquire(), 0);
    EXPECT_EQ(fourth.TakenIndex(), 0);
}

TEST_F(InstanceLimitTest, ASlotWhoseLockCannotBeMadeIsNotHeld)
{
    CInstanceLimit limit(kBase, 2, folder.path());
    // A folder in the lock file's place: the lock cannot be made, though no
    // program holds the slot.
    ASSERT_TRUE(QDir().mkpath(limit.LockPath(0)));
    ASSERT_EQ(limit.Acquire(), 0);
    EXPECT_EQ(limit.TakenIndex(), 1);

    // Slot 0 is blocked by the folder and slot 1 is held by the first limit, so nothing is left
    // for this one.
    CInstanceLimit other(kBase, 2, folder.path());
    EXPECT_EQ(other.Acquire(), 1);
}

TEST_F(InstanceLimitTest, NoUsableSlotIsRefused)
{
    // The subfolder is not created beforehand. Without a place for lock files the result is a
    // refusal, not an unlimited start.
    CInstanceLimit limit(kBase, 2, folder.filePath(QStringLiteral("missing")));
    EXPECT_EQ(limit.Acquire(), 1);
    EXPECT_EQ(CInstanceLimit(kBase, 2, QString()).Acquire(), 1);
}

} // namespace
