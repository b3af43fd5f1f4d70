#include "CommandTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A target that records which handler ran and may be told to decline.
struct Recorder {
    std::vector<int> ran;
    bool declines = false;
    bool switchOn = false;

    void Note(int handler) { ran.push_back(handler); }
    void Flip() { switchOn = !switchOn; }
};

using Table = CommandTable<Recorder>;

Table::Run Noting(int handler)
{
    return [handler](Recorder& recorder) {
        if (recorder.declines)
            return false;
        recorder.Note(handler);
        return true;
    };
}

Table::Update Checked()
{
    return [](const Recorder& recorder, CommandState& state) {
        if (recorder.declines)
            return false;
        state = {true, recorder.switchOn, true};
        return true;
    };
}

TEST(CommandTableTest, FindsEachCommandByItsIdWhateverTheOrderOfTheEntries)
{
    const Table table({{30, Noting(3), {}}, {10, Noting(1), {}}, {20, Noting(2), {}}});
    Recorder recorder;
    for (const int id : {20, 10, 30})
        EXPECT_TRUE(table.OnCommand(recorder, id)) << id;
    EXPECT_EQ(recorder.ran, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(table.Ids(), (std::vector<int>{10, 20, 30}));
}

// The next target of the chain is asked when the handler declines, when an
// entry has no handler and for an id the table lacks.
TEST(CommandTableTest, ADecliningOrMissingHandlerLeavesTheCommandToTheNextTarget)
{
    const Table table({{10, Noting(1), Checked()}, {20, {}, Checked()}});
    Recorder recorder;
    recorder.declines = true;
    EXPECT_FALSE(table.OnCommand(recorder, 10));
    recorder.declines = false;
    EXPECT_FALSE(table.OnCommand(recorder, 20));
    EXPECT_FALSE(table.OnCommand(recorder, 15));
    EXPECT_TRUE(recorder.ran.empty());
}

TEST(CommandTableTest, ADecliningOrMissingRuleLeavesTheStateAsItCame)
{
    const Table table({{10, {}, Checked()},
                       {20, {}, [](const Recorder&, CommandState& state) {
                            state.enabled = true; // filled in, then declined
                            return false;
                        }},
                       {30, Noting(3), {}}});
    Recorder recorder;
    recorder.declines = true;
    for (const int id : {10, 20, 30, 40}) {
        CommandState state;
        EXPECT_FALSE(table.OnUpdateCommand(recorder, id, state)) << id;
        EXPECT_FALSE(state.enabled || state.checked || state.checkable) << id;
    }
    recorder.declines = false;
    recorder.switchOn = true;
    CommandState state;
    ASSERT_TRUE(table.OnUpdateCommand(recorder, 10, state));
    EXPECT_TRUE(state.enabled && state.checked && state.checkable);
}

TEST(CommandTableTest, MemberAdaptorsRunTheMembers)
{
    const Table table({{10, Runs(&Recorder::Flip), {}}});
    Recorder recorder;
    EXPECT_TRUE(table.OnCommand(recorder, 10));
    EXPECT_TRUE(recorder.switchOn);
}

// Two entries of one id are a mistake in the table: the table names the id,
// and the first entry listed is the one found.
TEST(CommandTableTest, AnIdInTwoEntriesIsNamedAndTheFirstIsFound)
{
    const Table table({{20, Noting(1), {}}, {10, Noting(2), {}}, {20, Noting(3), {}}, {20, Noting(4), {}}});
    EXPECT_EQ(table.DuplicateIds(), std::vector<int>{20});
    Recorder recorder;
    EXPECT_TRUE(table.OnCommand(recorder, 20));
    EXPECT_EQ(recorder.ran, std::vector<int>{1});
    EXPECT_TRUE(Table({{10, Noting(1), {}}, {20, Noting(2), {}}}).DuplicateIds().empty());
}

} // namespace
