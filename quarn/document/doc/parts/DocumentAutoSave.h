#pragma once

#include "doc/parts/DocumentPart.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>


// Autosave and recovery: a copy of the modified project in the autosave
// folder at every tick of the main frame's timer, offered for reopening
// when the program did not end in order. The document hands it out
// (CQuarnDoc::AutoSaving()).
namespace autosave {
class SlotLock;
}

class DocumentAutoSave : public DocumentPart
{
public:
    explicit DocumentAutoSave(const DocumentPartContext& context);
    ~DocumentAutoSave();

    // Stops a running autosave timer, then starts the main frame's timer at
    // [AutoSave] Minutes (3 for 0 or less) when Enabled is on; string 101
    // when it cannot be set. 0.
    int32_t StartAutoSaveTimer();
    // The copy of the open work in this instance's slot of the autosave
    // folder (WriteWorkCopy); a refusal is told with string 1670, which
    // says that the project itself is unchanged. 0.
    int32_t AutoSave();
    // Offers, one after the other, the copy of every slot that no running
    // instance holds, left by a program that did not end in order (string
    // 93), until one is reopened: 1 reopened, as an untitled and modified
    // project; 0 nothing reopened (no copy, a copy that is no project, or a
    // failed load after string 99); -1 declined. A declined copy is deleted;
    // a reopened one once this instance's copy holds its work; any other
    // stays for the next start.
    int32_t RecoverAutoSave();
    // Deletes every copy of this instance's slot. 0, or -1 when one could
    // not be deleted. Nothing once KeepWorkForRecovery kept a copy, until
    // WorkStored, nor while the instance holds no slot of its own. Never
    // touches a slot whose copy was offered.
    int32_t DeleteAutoSaveFiles();
    // This instance's slot, held by it while the document lives: the
    // autosave folder for the first instance, a folder "instance_<n>" in it
    // for the others, the next free one when that is held by a running
    // instance or holds a copy to be offered. When none can be held, the
    // slot it would have made, which it neither writes nor deletes.
    QString AutoSaveFolder() const;
    // The program is about to end without a question (the host has ended,
    // a signal, the session's end): true when it holds no unsaved work or
    // the work is now the copy that the next start offers, which then
    // outlives the program's end. False, with string 1674 saying why and
    // what the user can do, when the copy could not be written: the program
    // must then stay open with the work. During a laying (its progress let
    // the end in) the half-laid project is not written: the last whole copy
    // is kept, false with nothing shown when there is none.
    bool KeepWorkForRecovery();
    // The work was stored where the user wanted it (saved, or handed over to
    // the host) after a copy was kept for it: the copy may go with the
    // others, the next start has nothing to offer.
    void WorkStored() { m_keepCopy = false; }

private:
    // The copy of the open work: a host project's list with its documents
    // while one is open (with the open side in it when that holds unsaved
    // work), else the modified project with its pattern files; an
    // unmodified project outside host-macro mode deletes the older copies.
    // The new copy replaces the older one as a whole. Nothing when written
    // (or nothing to write), else the reason, empty when the user was told
    // already.
    std::optional<QString> WriteWorkCopy();
    std::optional<QString> WriteDocumentCopy();
    void ChooseSlot() const;
    // This instance holds the lock of its slot: only then does it write or
    // delete there.
    bool HoldsOwnSlot() const;
    // The copy in the folder set before is deleted and its slot let go:
    // the work is safe in the new slot or in the saved file.
    void LetPreviousSlotGo();
    // One slot's copy offered: 1, 0 or -1 as RecoverAutoSave.
    int32_t OfferCopy(const QString& path);
    void SettleOffer(const QString& slot, int32_t offered);
    // This instance's slot is made, usable and held (chosen again when none
    // was held); false with the reason.
    bool PrepareSlot(QString* error) const;
    // The autosave copy was not made, for the reason given.
    void ReportAutoSaveRefusal(const QString& reason);

    bool m_keepCopy = false;
    // Chosen at the first need, again when the folder's setting changes.
    mutable QString m_slotBase;
    // The folder the setting names, where a link in its place leads.
    mutable QString m_folder;
    mutable QString m_slot;
    // Held for the instance's life; the slot's lock is its own (doc/AutoSaveSlots.h).
    const std::unique_ptr<autosave::SlotLock> m_slotLock;
    // The slot of the folder set before, with this instance's copy in it,
    // held until the new slot holds the work.
    mutable QString m_previousSlot;
    const std::unique_ptr<autosave::SlotLock> m_previousLock;
};
