/*
 * Keeps tile-database records in one vector and answers by a search from the front, so among
 * records that match, the one added first wins. Name-and-textures pairs and substitution records
 * use the same element type and differ only in the fields filled. Nothing here turns away a
 * duplicate or an empty name.
 */
#include "CDatabaseAliasList.h"

#include <algorithm>

namespace {

// A template so that const queries get a const iterator and SetTextures one it can write through.
template <typename Aliases>
auto FindAlias(Aliases& aliases, QStringView name)
{
    return std::find_if(aliases.begin(), aliases.end(), [&](const CDatabaseAlias& alias) {
        return alias.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

int32_t CDatabaseAliasList::Add(const QString& name, const QString& textures)
{
    CDatabaseAlias alias;
    alias.name = name;
    alias.textures = textures;
    aliases_.push_back(alias);
    return 0;
}

int32_t CDatabaseAliasList::SetRefused(QStringView name, const QString& stamp)
{
    int32_t result = -1;
    // No early exit: a name added twice is stamped on both records, whereas SetTextures changes
    // only the first.
    for (CDatabaseAlias& alias : aliases_) {
        if (alias.name.compare(name, Qt::CaseInsensitive) == 0) {
            alias.refused = stamp;
            result = 0;
        }
    }
    return result;
}

int32_t CDatabaseAliasList::AddSubstitution(const DatabaseReference& requested, const DatabaseReference& replacement)
{
    // Filled by position, with the replacement's textures before the requested ones; reordering
    // the struct's fields would misplace values without a compile error.
    aliases_.push_back({requested.path, requested.name, requested.version, replacement.path, replacement.name,
                        replacement.version, replacement.textures, requested.textures, {}});
    return 0;
}

bool CDatabaseAliasList::FindSubstitution(QStringView name, QStringView version, DatabaseReference& replacement,
                                          bool& hasReplacement) const
{
    const auto found = std::find_if(aliases_.begin(), aliases_.end(), [&](const CDatabaseAlias& alias) {
        return alias.name.compare(name, Qt::CaseInsensitive) == 0
               && alias.version.compare(version, Qt::CaseInsensitive) == 0;
    });
    if (found == aliases_.end())
        return false;
    // A declined record still counts as found and leaves replacement untouched.
    hasReplacement = !found->newPath.isEmpty();
    if (hasReplacement)
        replacement = {found->newPath, found->newName, found->newVersion, found->newTextures};
    return true;
}

bool CDatabaseAliasList::HasName(QStringView name) const
{
    return FindAlias(aliases_, name) != aliases_.end();
}

bool CDatabaseAliasList::Lookup(QStringView name, QString& textures) const
{
    const auto found = FindAlias(aliases_, name);
    if (found == aliases_.end())
        return false;
    textures = found->textures;
    return true;
}

int32_t CDatabaseAliasList::SetTextures(QStringView name, const QString& textures)
{
    const auto found = FindAlias(aliases_, name);
    if (found == aliases_.end())
        return -1;
    found->textures = textures;
    return 0;
}
