/*
 * Plays the host project's list for a test: calls that open, read, check or save go through Record
 * into one journal, and the answers come from public fields set beforehand. Nothing is read or
 * written on disk, and no call changes an answer by itself, apart from SetListOpen. The defaults
 * describe a host where elements exist and storing succeeds, but there is no copy to recover.
 */
#pragma once

#include "hostside/IHostProject.h"

#include <QStringList>

#include <functional>

// A host project's list that answers as told and writes each call into a
// journal ("OpenDomalProject(0)").
class RecordingHostProject : public IHostProject
{
public:
    QString GetDomalProject() const override { return hostProject; }
    bool IsListOpen() const override { return listOpen; }
    void SetListOpen(bool open) override { listOpen = open; }
    // Only noted: listOpen stays as it was, so a test that needs an open list sets it itself.
    void OpenDomalProject(int choose) override { Record(QStringLiteral("OpenDomalProject(%1)").arg(choose)); }
    void OpenDomalProjectWithSetup() override { Record(QStringLiteral("OpenDomalProjectWithSetup")); }
    void OpenProjectDocument(const QString& entryName) override
    {
        Record(QStringLiteral("OpenProjectDocument(%1)").arg(entryName));
    }
    bool CheckDocsAgainstDomal() override
    {
        Record(QStringLiteral("CheckDocsAgainstDomal"));
        return checkDealsWithChange;
    }
    bool ReadWallList(const QString& entryName) override
    {
        Record(QStringLiteral("ReadWallList(%1)").arg(entryName));
        return elementsExist;
    }
    QString ReadProjectHoleLists(int elementId, int sideIndex, int mode) override
    {
        Record(QStringLiteral("ReadProjectHoleLists(%1, %2, %3)").arg(elementId).arg(sideIndex).arg(mode));
        // Mode 0 gives the side's tiling, every other mode the opening's.
        return mode == 0 ? tilingOfSide : tilingOfOpening;
    }
    bool AddProjectDocument() override
    {
        Record(QStringLiteral("AddProjectDocument"));
        // The call is already in the journal, so whatever the callback records follows it. The
        // answer is read only afterwards, so the callback may still change documentStored. An
        // empty std::function must not be called, hence the check; a callback that stores again
        // comes back in here and has to end that itself.
        if (whileStoring)
            whileStoring();
        return documentStored;
    }
    void RemoveInvalidDocs(const QString& entryName) override
    {
        Record(QStringLiteral("RemoveInvalidDocs(%1)").arg(entryName));
    }
    void ReadProjectSummary(const QString&) override { Record(QStringLiteral("ReadProjectSummary")); }
    void ReadDocTileCounts(const QString& objectName) override
    {
        Record(QStringLiteral("ReadDocTileCounts(%1)").arg(objectName));
    }
    void ReadAreaTileCounts(const QString& objectName) override
    {
        Record(QStringLiteral("ReadAreaTileCounts(%1)").arg(objectName));
    }
    void ReadProjectTileCounts() override { Record(QStringLiteral("ReadProjectTileCounts")); }
    void HtmlCalculation() override { Record(QStringLiteral("HtmlCalculation")); }
    std::optional<QString> SaveAutoSaveCopy(const QString& listPath) override
    {
        Record(QStringLiteral("SaveAutoSaveCopy(%1)").arg(listPath));
        // No value means the copy was written. A failure is a present but empty string, so callers
        // have to ask whether there is a value, not whether the text is empty.
        return copyWritten ? std::nullopt : std::optional<QString>(QString());
    }
    std::optional<QString> SaveAutoSaveCopyWithOpenDocument(const QString& listPath) override
    {
        Record(QStringLiteral("SaveAutoSaveCopyWithOpenDocument(%1)").arg(listPath));
        return copyWritten ? std::nullopt : std::optional<QString>(QString());
    }
    bool RecoverAutoSaveCopy(const QString& listPath) override
    {
        Record(QStringLiteral("RecoverAutoSaveCopy(%1)").arg(listPath));
        return recovers;
    }

    void Record(const QString& call) { journal.push_back(call); }

    QStringList journal;
    QString hostProject;
    bool listOpen = false;
    bool checkDealsWithChange = false;
    bool elementsExist = true;
    bool recovers = false;
    // What AddProjectDocument answers: whether the document was stored.
    bool documentStored = true;
    // What the autosave's copies answer.
    bool copyWritten = true;
    // Runs inside AddProjectDocument, as the save's own message boxes let
    // the host's events in.
    std::function<void()> whileStoring;
    QString tilingOfSide;
    QString tilingOfOpening;
};
