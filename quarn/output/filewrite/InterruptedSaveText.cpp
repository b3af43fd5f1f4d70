/*
 * Turns the outcome of a recovery into one text for the user. A system error number goes first,
 * then the reason for a refusal, and for something that is not a file also its kind.
 */
#include "filewrite/InterruptedSaveText.h"

#include "filewrite/SystemErrorText.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

QString InterruptedSaveReasonText(const platform::FileSetRecovery& recovery)
{
    using Refusal = platform::FileSetRecovery::Refusal;
    if (recovery.failure != 0)
        return SystemErrorText(recovery.failure);
    switch (recovery.refusal) {
    case Refusal::NotOfItsSet: return platform::LoadStr(kStrFileOutsideJournalFolder);
    case Refusal::NoFolderNamed: return platform::LoadStr(kStrJournalNamesNoFolder);
    case Refusal::TooLarge: return platform::LoadStr(kStrFileLargerThanSaved);
    case Refusal::NotAJournal: return platform::LoadStr(kStrNotAJournal);
    case Refusal::NotAFile:
        switch (recovery.fileKind) {
        case platform::FileKind::Folder: return platform::LoadStr(kStrFileIsFolder);
        case platform::FileKind::Link: return platform::LoadStr(kStrFileIsLink);
        default: return platform::LoadStr(kStrNotARegularFile);
        }
    // With neither an error nor a refusal, the text is that the files changed meanwhile.
    case Refusal::None: break;
    }
    return platform::LoadStr(kStrFilesChangedMeanwhile);
}
