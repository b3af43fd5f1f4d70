/*
 * Records what each dialog was asked and then lets a replaceable function or flag decide the
 * answer, so a test sets the script first, runs the engine code and reads the shown lists
 * afterwards.
 */
#pragma once

#include "host/IEngineDialogs.h"
#include "host/SegmentDialogFields.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// Dialogs that answer through scripts (cancel unless a test says otherwise)
// and keep what they were shown; message boxes go to the test's UiServices.
class FakeEngineDialogs : public IEngineDialogs
{
public:
    platform::UiServices& Ui() override
    {
        // The pointer starts null and is not owned; a test whose code reaches a message box must
        // set it first, or the run stops here.
        if (!ui)
            std::abort();
        return *ui;
    }
    bool AskNewSegment(bool closing, NewSegmentFields& fields) override
    {
        // The copy is stored before the script runs, so the list holds the values offered, not the
        // ones the script writes into fields.
        shownSegments.push_back({closing, fields});
        return answerNewSegment(fields);
    }
    bool AskArcSegment(bool closing, ArcSegmentFields& fields) override
    {
        shownArcs.push_back({closing, fields});
        return answerArcSegment(fields);
    }
    bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<PartPointer<CDecorating*>>&,
                                int32_t invalidCount) override
    {
        invalidDecorDialogs.push_back({areaLabel, invalidCount});
        return removeInvalidDecors;
    }

    platform::UiServices* ui = nullptr;
    std::function<bool(NewSegmentFields&)> answerNewSegment = [](NewSegmentFields&) { return false; };
    std::function<bool(ArcSegmentFields&)> answerArcSegment = [](ArcSegmentFields&) { return false; };
    std::vector<std::pair<bool, NewSegmentFields>> shownSegments;
    std::vector<std::pair<bool, ArcSegmentFields>> shownArcs;
    std::vector<std::pair<QString, int32_t>> invalidDecorDialogs;
    bool removeInvalidDecors = false;
};
