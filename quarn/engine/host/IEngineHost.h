#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QPoint;
class CUndoRecord;
struct NewSegmentFields;
struct ArcSegmentFields;

namespace platform {
class UiServices;
}

// What the engine needs of the project document and the design view. The
// document implements it; tests fake it. The engine never reaches a widget:
// dialogs are asked for their answers, message boxes go through UiServices.
class IEngineHost
{
public:
    // The view's outline input kinds.
    static constexpr int32_t kArcInput = 0;
    static constexpr int32_t kCurveInput = 1;

    virtual ~IEngineHost() = default;

    // ---- Document ----
    // A value of the settings object, [section] key, as the ini file holds
    // it; empty when it is not set.
    virtual QString SettingValue(const QString& section, const QString& key) const = 0;
    // Laying workspace (4040 x 2640 in a new document) and pattern-design
    // workspace (3000 x 3000), model units.
    virtual QSize LayingWorkspaceSize() const = 0;
    virtual QSize PatternWorkspaceSize() const = 0;
    // The one-level undo buffer: every recorded edit empties it first, then
    // adds its records (each in front of the others).
    virtual void ClearUndoBuffer() = 0;
    // Shared so that this seam needs only the declaration of the record.
    virtual void AddUndoRecord(std::shared_ptr<CUndoRecord> record) = 0;

    // ---- Design view ----
    // Device units per plan unit.
    virtual float Zoom() const = 0;
    // Converts plan points to device points in place, as the view draws.
    virtual void LogicalToDevice(QPoint* points, int32_t count) const = 0;
    // The user held Ctrl during the click that is being handled.
    virtual bool IsTangentClick() const = 0;
    // kCurveInput or kArcInput.
    virtual int32_t OutlineInputKind() const = 0;

    // ---- Dialogs and message boxes ----
    virtual platform::UiServices& Ui() = 0;
    // Shows the new-segment dialog (closing: for the edge back to the start)
    // with the fields filled in; true and the fields as the user left them
    // when the user confirmed.
    virtual bool AskNewSegment(bool closing, NewSegmentFields& fields) = 0;
    // Shows the new-arc dialog the same way.
    virtual bool AskArcSegment(bool closing, ArcSegmentFields& fields) = 0;
};
