/*
 * Chooses the user's text for a failed file operation, from the error number or from the kind of
 * thing found in the file's place. Numbers without a text of their own get a general one that
 * contains the number.
 */
#include "filewrite/SystemErrorText.h"

#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

#include <cerrno>
#include <cstdint>

QString SystemErrorText(int code)
{
    uint32_t id = 0;
    switch (code) {
    case ENOSPC: id = kStrErrorNoSpace; break;
    case EDQUOT: id = kStrErrorQuota; break;
    case EACCES:
    case EPERM: id = kStrErrorDenied; break;
    case EROFS: id = kStrErrorReadOnly; break;
    case ENAMETOOLONG: id = kStrErrorNameTooLong; break;
    case ENOENT: id = kStrErrorNoFolder; break;
    case ENOTDIR: id = kStrErrorNotFolder; break;
    case EISDIR: id = kStrFileIsFolder; break;
    // A loop of symbolic links (or more of them in a row than the system follows).
    case ELOOP: id = kStrErrorLinkLoop; break;
    case EIO: id = kStrErrorInputOutput; break;
    // A set's journal held by another program (AtomicFileSet).
    case EBUSY: id = kStrSavedByAnotherProgram; break;
    // Returns at once, as this text takes the number as an argument while the others are loaded by
    // id alone.
    default: return platform::FormatResStr(kStrErrorSystem, code);
    }
    return platform::LoadStr(id);
}

// A listed kind decides alone and the code is ignored; for other kinds, such as a regular file,
// the code decides.
QString SystemErrorText(int code, platform::FileKind kind)
{
    switch (kind) {
    case platform::FileKind::Folder: return platform::LoadStr(kStrFileIsFolder);
    case platform::FileKind::Pipe: return platform::LoadStr(kStrFileIsPipe);
    case platform::FileKind::Device: return platform::LoadStr(kStrFileIsDevice);
    case platform::FileKind::Socket: return platform::LoadStr(kStrFileIsSocket);
    case platform::FileKind::Link: return platform::LoadStr(kStrFileIsLink);
    default: return SystemErrorText(code);
    }
}
