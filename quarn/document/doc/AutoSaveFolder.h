#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The autosave folder and the copies in it: every entry whose name begins
// with "quarn_autosave" is a copy. The folder belongs to the user alone, and
// below the folder itself nothing here follows a symbolic link: a link named
// like a copy is neither read through nor deleted.
namespace autosave {

inline constexpr char16_t kCopyPrefix[] = u"quarn_autosave";
inline constexpr char16_t kCopyFileName[] = u"quarn_autosave.xml";

// The folder as every step uses it: the setting, or where a link in its
// place leads (the folder moved to another disk), so that nothing after
// follows a link. Whether what it leads to may hold copies (a folder of the
// user's own) IsOwnFolder decides, for the copies' writing and their
// offer alike.
QString UsedFolder(const QString& folder);

// The folder may hold copies: a real folder (not a link) of the user's
// own. Only looks, so that copies on a read-only disk are still offered.
// False, with the user's text of the folder and the reason in error, when
// it may not.
bool IsOwnFolder(const QString& folder, QString* error = nullptr);

// Before copies are written: creates the folder (mode 0700) when it is
// missing; an existing one must pass IsOwnFolder and keeps its mode (the
// mode of a shared folder reached through a link is its owner's choice).
bool PrepareFolder(const QString& folder, QString* error = nullptr);

// The copy file itself is there as a regular file (not a link).
bool IsRegularFile(const QString& path);

// Deletes every copy in the folder whose name is not in keep: regular
// files, and folders through DeleteAutoSaveFolder. 0, or -1 when an entry
// could not be deleted (a link or other special entry counts as such); the
// others are deleted all the same. A missing folder has nothing to delete.
int32_t DeleteAutoSaveFiles(const QString& folder, const QStringList& keep = {});

// Deletes the copy files directly in the folder (nothing below it), then
// the folder. 0, or -1 when a file or the folder could not be deleted.
int32_t DeleteAutoSaveFolder(const QString& folder);

// Why copies cannot be written into the slot, as the folders show it once
// a write failed: the first of the slot and the folders above it that is
// there decides.
enum class FolderTrouble { Unknown, NotAFolder, ReadOnly, NoPermission, NoSpace };
FolderTrouble WhyNotWritable(const QString& slot);

} // namespace autosave
