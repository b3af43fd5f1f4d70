#pragma once

#include "files/FileSetScope.h"
#include "files/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// What a set of files written as one (AtomicFileSet.h) left when it was
// interrupted: whoever opens or writes the set's owner (a project's file,
// a catalogue) next calls FinishInterruptedFileSet before anything else.
namespace platform {

struct FileSetRecovery
{
    enum class Outcome {
        // No journal: no set was interrupted.
        None,
        // Every file of the set holds its new content.
        Completed,
        // Every file of the set holds what it held before the set.
        RolledBack,
        // Neither could be done (a file of the set was changed or removed
        // meanwhile, the journal does not match the files beside it, the
        // disk refused, or the deciding transaction cannot be asked): the
        // files stay as they are and so does the journal.
        Unresolved,
    };
    Outcome outcome = Outcome::None;
    QString journal;
    // For Unresolved: the file the recovery met and the system's error
    // number (0 when nothing failed but neither state could be reached).
    QString failedPath;
    int failure = 0;
    // For Unresolved: why the journal was refused as a whole, before it
    // touched anything.
    enum class Refusal {
        None,
        // It names a file (failedPath) that is not its set's to touch: one
        // outside the folder it lies in (the folder was copied or moved
        // after the crash without that file, a journal of an older build
        // names another folder), one in a subfolder, another file beside
        // the set's, or a name no save of the set writes.
        NotOfItsSet,
        // It does not say which folder it was written in, so whether a file
        // is the one it names cannot be told.
        NoFolderNamed,
        // The journal itself or a file it names (failedPath) is no regular
        // file, or a folder on the way to it is a link: fileKind says what
        // it is.
        NotAFile,
        // A content it names (failedPath's) is larger than any the set
        // writes: it is not read.
        TooLarge,
        // The text is no journal of this system (or far larger than any).
        NotAJournal,
    };
    Refusal refusal = Refusal::None;
    FileKind fileKind = FileKind::Regular;
};

// For a set committed together with another transaction
// (AtomicFileSet::Prepare): whether the transaction of the mark committed;
// none when that cannot be told now.
using TransactionCommitted = std::function<std::optional<bool>(const QByteArray& mark)>;

// Finishes the set of the owner's journal (FileSetJournal::PathOf) when
// there is one: a set that decides itself is completed whenever every new
// content is on the disk, else rolled back; a set of another transaction
// follows that transaction. Only the set's own files are ever touched,
// wherever the journal came from: in the journal's own folder the names the
// scope calls the set's (by default the owner's and its pattern files'),
// and the places the scope names (FileSetJournal.h). What the set wrote aside goes with it. The journal goes once
// the files are whole. A journal whose set is still being written (its
// writer holds it locked) is no interrupted set: None.
FileSetRecovery FinishInterruptedFileSet(const QString& journalOwner, const TransactionCommitted& committed = {},
                                         const FileSetScope& scope = {});

} // namespace platform
