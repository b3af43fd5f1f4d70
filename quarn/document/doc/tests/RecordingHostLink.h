/*
 * Lets a test play the host without one running: the public fields are set beforehand and come
 * back as the answers, while calls that act on the host are added to the journal in the order they
 * arrive. The queries leave no entry, so a test may compare the whole journal without counting how
 * often the state was asked for.
 */
#pragma once

#include "hostside/IHostLink.h"

#include <QStringList>

// A link to the host that answers as told and writes each call into a
// journal ("InsertIntoDomal(true, 3, 0)").
class RecordingHostLink : public IHostLink
{
public:
    void SetStatusText(const QString& text) override
    {
        // The wording goes to texts alone and the journal gets the bare name, so the order of
        // calls can be checked apart from the messages.
        texts.push_back(text);
        journal.push_back(QStringLiteral("SetStatusText"));
    }
    int32_t ErrorCode() const override { return errorCode; }
    QString ErrorText() const override { return errorText; }
    std::optional<int32_t> HostWindowHandle() const override { return hostWindow; }
    QString GetCurrentProjectName() const override { return currentProject; }
    void ResetProject() override { journal.push_back(QStringLiteral("ResetProject")); }
    void InsertIntoDomal(bool deleteOld, int32_t totalAreas, int32_t areasDone) override
    {
        journal.push_back(QStringLiteral("InsertIntoDomal(%1, %2, %3)")
                              .arg(deleteOld ? QStringLiteral("true") : QStringLiteral("false"))
                              .arg(totalAreas)
                              .arg(areasDone));
    }
    void StartProgressbar(const QString&, int32_t percent) override
    {
        journal.push_back(QStringLiteral("StartProgressbar(%1)").arg(percent));
    }
    void StopProgressbar() override { journal.push_back(QStringLiteral("StopProgressbar")); }
    void Redraw3DViews() override { journal.push_back(QStringLiteral("Redraw3DViews")); }
    // Leaves no journal entry and is not undone by any method here; a test sees it in the flag.
    void MakeHostMessageOwner() override { hostOwnsMessages = true; }
    bool IsHostMessageOwner() const override { return hostOwnsMessages; }
    void SwitchToDomal() override { journal.push_back(QStringLiteral("SwitchToDomal")); }
    bool HostEnded() const override { return hostEnded; }
    bool CanMakeTextures() override { return texturesFit; }
    // Nothing here sends events: a hold has nothing to hold.
    std::unique_ptr<EventHold> HoldHostEvents() const override { return std::make_unique<EventHold>(); }

    QStringList texts;
    QStringList journal;
    bool hostEnded = false;
    bool texturesFit = true;
    int32_t errorCode = 0;
    QString errorText;
    QString currentProject;
    // Reset it to play a host that gives no window handle.
    std::optional<int32_t> hostWindow = 0x2a;
    bool hostOwnsMessages = false;
};
