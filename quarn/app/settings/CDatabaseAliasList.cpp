/*
 * Keeps the pairs in a plain vector and searches it from the front, so when names differ only in
 * case the earliest pair is both read and changed.
 */
#include "CDatabaseAliasList.h"

#include <algorithm>

namespace {

// A template so that one search serves the const Lookup and the changing SetTextures.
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
    aliases_.push_back({name, textures});
    return 0;
}

bool CDatabaseAliasList::Lookup(QStringView name, QString& textures) const
{
    const auto found = FindAlias(aliases_, name);
    if (found == aliases_.end())
        return false;
    // Written only on success; otherwise the caller's text stays as it was.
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
