#pragma once

#include "IDesignView.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

// The commands of one command target (the view, the frame, the application,
// an output handler): for each command id what it does and its update rule,
// found by id. A target lists all its commands in one table file.
//
// A run handler that declines (returns false, e.g. without a document) and
// an update rule that is absent or declines leave the command to the next
// target of the chain; a declining rule leaves the state as it came.
template <typename Target>
class CommandTable {
public:
    using Run = std::function<bool(Target&)>;
    using Update = std::function<bool(const Target&, CommandState&)>;

    struct Entry {
        int id = 0;
        Run run;       // empty: the command is not run here
        Update update; // empty: no update rule here
    };

    // Entries sorted by id. An id in two entries is a programming error: it
    // is listed by DuplicateIds, and the first of them is the one looked up.
    explicit CommandTable(std::vector<Entry> entries) : m_entries(std::move(entries))
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const Entry& a, const Entry& b) { return a.id < b.id; });
        for (size_t i = 1; i < m_entries.size(); ++i) {
            const int id = m_entries[i].id;
            if (id == m_entries[i - 1].id && (m_duplicates.empty() || m_duplicates.back() != id))
                m_duplicates.push_back(id);
        }
    }

    // True when the command ran here.
    bool OnCommand(Target& target, int commandId) const
    {
        const Entry* entry = Find(commandId);
        return entry && entry->run && entry->run(target);
    }

    // True when a rule here filled in the state.
    bool OnUpdateCommand(const Target& target, int commandId, CommandState& state) const
    {
        const Entry* entry = Find(commandId);
        if (!entry || !entry->update)
            return false;
        CommandState filled = state;
        if (!entry->update(target, filled))
            return false;
        state = filled;
        return true;
    }

    // Every entry's id in order, each id as often as it stands in the table.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        ids.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            ids.push_back(entry.id);
        return ids;
    }

    // The ids that stand in more than one entry, in order.
    const std::vector<int>& DuplicateIds() const { return m_duplicates; }

private:
    const Entry* Find(int commandId) const
    {
        const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), commandId,
                                            [](const Entry& entry, int id) { return entry.id < id; });
        return found != m_entries.end() && found->id == commandId ? &*found : nullptr;
    }

    std::vector<Entry> m_entries;
    std::vector<int> m_duplicates;
};

// A target's table as the target builds it once: an id in two entries stops
// a debug build at the table's first use.
template <typename Target>
CommandTable<Target> CheckedCommandTable(std::vector<typename CommandTable<Target>::Entry> entries)
{
    CommandTable<Target> table(std::move(entries));
    Q_ASSERT_X(table.DuplicateIds().empty(), "CheckedCommandTable", "a command id stands in two entries");
    return table;
}

// A member that always takes its command.
template <typename Target>
typename CommandTable<Target>::Run Runs(void (Target::*member)())
{
    return [member](Target& target) {
        (target.*member)();
        return true;
    };
}
