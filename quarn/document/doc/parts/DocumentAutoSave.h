#pragma once

#include "doc/parts/DocumentPart.h"

#include <QString>

#include <cstdint>


// Autosave and recovery: a copy of the modified project in the autosave
// folder at every tick of the main frame's timer, offered for reopening
// when the program did not end in order. The document hands it out
// (CQuarnDoc::AutoSaving()).
class DocumentAutoSave : public DocumentPart
{
public:
    explicit DocumentAutoSave(const DocumentPartContext& context) : DocumentPart(context) {}

    // Stops a running autosave timer, then starts the main frame's timer at
    // [AutoSave] Minutes (3 for 0 or less) when Enabled is on and this is
    // the first instance; string 101 when it cannot be set. 0.
    int32_t StartAutoSaveTimer();
    // A modified project is written as the copy "quarn_autosave.xml" with
    // its pattern files into the autosave folder, as a snapshot: the undo
    // buffer, the objects, title, path and modified mark stay. The new copy
    // replaces the old one by rename and only then are older copies deleted;
    // an unmodified project leaves no copy. First instance only. 0.
    int32_t AutoSave();
    // Offers a copy left by a program that did not end in order (string 93):
    // 1 reopened, as an untitled and modified project; 0 nothing reopened
    // (no copy, a copy that is no project, or a failed load after string
    // 99); -1 declined.
    int32_t RecoverAutoSave();
    // Deletes every copy of the autosave folder; first instance only. 0, or
    // -1 when one could not be deleted.
    // Nothing once KeepWorkForRecovery kept a copy.
    int32_t DeleteAutoSaveFiles();
    QString AutoSaveFolder() const;
    // The open work, which nothing else can take any more (the host has
    // ended), as the copy that the next start offers: a host project's copy
    // with the open document in it when its list is open, else the
    // project's own copy. The copy then outlives the program's end. False,
    // with the reason shown, when it could not be written (or this is not
    // the first instance, which keeps no copies).
    bool KeepWorkForRecovery();

private:
    // The project's copy with its pattern files, replacing the older copy;
    // false, with the reason shown, when it was not written.
    bool WriteDocumentCopy();
    // The autosave copy was not made, for the reason given.
    void ReportAutoSaveRefusal(const QString& reason);

    bool m_keepCopy = false;
};
