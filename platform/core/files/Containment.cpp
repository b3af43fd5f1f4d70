#include "files/Containment.h"

#include "files/Paths.h"

#include <deque>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Symbolic links followed one after another before a path counts as a loop.
constexpr int kMaxLinkHops = 40;

// The absolute path with ".", ".." and every symbolic link resolved, also a
// link whose target does not exist (writing through it would create the
// target). The part that does not exist is resolved lexically. The path is
// taken as the file system reads it: a backslash is a letter of a name.
std::optional<fs::path> RealPath(const QString& path)
{
    std::error_code error;
    const fs::path start = fs::absolute(path.toStdString(), error);
    if (error)
        return std::nullopt;
    std::deque<fs::path> pending(std::next(start.begin()), start.end());
    fs::path resolved = "/";
    int hops = 0;
    while (!pending.empty()) {
        const fs::path part = pending.front();
        pending.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        const fs::path candidate = resolved / part;
        if (!fs::is_symlink(fs::symlink_status(candidate, error))) {
            resolved = candidate;
            continue;
        }
        const fs::path target = fs::read_symlink(candidate, error);
        if (error || ++hops > kMaxLinkHops)
            return std::nullopt;
        if (target.is_absolute())
            resolved = "/";
        const fs::path relative = target.relative_path();
        pending.insert(pending.begin(), relative.begin(), relative.end());
    }
    return resolved;
}

// True when every element of root starts path.
bool StartsWithPath(const fs::path& path, const fs::path& root)
{
    auto p = path.begin();
    for (const fs::path& element : root) {
        if (p == path.end() || *p != element)
            return false;
        ++p;
    }
    return true;
}

} // namespace

std::optional<QString> ResolvedPath(const QString& path)
{
    const std::optional<fs::path> resolved = RealPath(path);
    return resolved ? std::optional(QString::fromStdString(resolved->string())) : std::nullopt;
}

bool IsPathUnderRoot(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty())
        return false;
    // The root may be stored with either separator; the path is the one the
    // caller acts on, so it is checked byte for byte as it will be opened.
    const std::optional<fs::path> realRoot = RealPath(ToFileSystemPath(root));
    const std::optional<fs::path> realPath = RealPath(path);
    return realRoot && realPath && StartsWithPath(*realPath, *realRoot);
}

std::optional<QString> PathUnderRoot(const QString& root, const QString& relativeName)
{
    if (root.isEmpty() || relativeName.isEmpty() || HasDriveLetter(relativeName) ||
        IsPathSeparator(relativeName.front()))
        return std::nullopt;
    const QString joined = JoinPath(ToFileSystemPath(root), ToFileSystemPath(relativeName));
    const std::optional<fs::path> realRoot = RealPath(ToFileSystemPath(root));
    const std::optional<fs::path> realPath = RealPath(joined);
    if (!realRoot || !realPath || *realRoot == *realPath || !StartsWithPath(*realPath, *realRoot))
        return std::nullopt;
    return joined;
}

} // namespace platform
