/*
 * Plays the document and the view in one object, for engine code that asks for an IEngineHost.
 * Settings, workspaces, zoom and click state are plain members that a test sets before the call.
 * Undo records and shown dialogs pile up in vectors that it reads afterwards. Clearing the undo
 * buffer empties only the records; the dialog lists keep growing.
 */
#pragma once

#include "host/IEngineHost.h"
#include "host/SegmentDialogFields.h"

#include "numbers/Rounding.h"

#include <QPoint>

#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// A document and view for engine tests: a new document's workspaces, zoom 1,
// dialogs that answer through scripts (cancel unless a test says otherwise)
// and keep what they were shown.
class FakeEngineHost : public IEngineHost
{
public:
    QString SettingValue(const QString& section, const QString& key) const override
    {
        // The map is keyed by the section and key pair. A pair that no test has set gives a null
        // QString, which is also empty.
        const auto found = settings.find({section, key});
        return found == settings.end() ? QString() : found->second;
    }
    QSize LayingWorkspaceSize() const override { return layingWorkspace; }
    QSize PatternWorkspaceSize() const override { return patternWorkspace; }
    void ClearUndoBuffer() override { undoRecords.clear(); }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override
    {
        // Inserting at the front keeps the newest record at index 0.
        undoRecords.insert(undoRecords.begin(), std::move(record));
    }
    float Zoom() const override { return zoom; }
    void LogicalToDevice(QPoint* points, int32_t count) const override
    {
        // Overwrites the caller's points, so a second call scales them again: at zoom 0.5, (100,
        // 40) becomes (50, 20) and then (25, 10).
        for (int32_t i = 0; i < count; ++i)
            points[i] = QPoint(RoundToInt(points[i].x() * double(zoom)), RoundToInt(points[i].y() * double(zoom)));
    }
    bool IsTangentClick() const override { return tangentClick; }
    int32_t OutlineInputKind() const override { return inputKind; }
    platform::UiServices& Ui() override
    {
        if (!ui)
            std::abort();
        return *ui;
    }
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override
    {
        // Stored before the script can change fields, so a test sees what the dialog was first
        // given.
        shownSegments.push_back({closing, fields});
        return answerNewSegment(fields);
    }
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override
    {
        shownArcs.push_back({closing, fields});
        return answerArcSegment(fields);
    }

    std::map<std::pair<QString, QString>, QString> settings;
    QSize layingWorkspace{4040, 2640};
    QSize patternWorkspace{3000, 3000};
    float zoom = 1.0f;
    bool tangentClick = false;
    int32_t inputKind = kCurveInput;
    platform::UiServices* ui = nullptr;
    std::vector<std::shared_ptr<CUndoRecord>> undoRecords;
    std::function<bool(NewSegmentFields&)> answerNewSegment = [](NewSegmentFields&) { return false; };
    std::function<bool(ArcSegmentFields&)> answerArcSegment = [](ArcSegmentFields&) { return false; };
    std::vector<std::pair<bool, NewSegmentFields>> shownSegments;
    std::vector<std::pair<bool, ArcSegmentFields>> shownArcs;
};
