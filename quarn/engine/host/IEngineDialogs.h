#pragma once

#include "kernel/PartPointer.h"

#include <QString>

#include <cstdint>
#include <list>

class CDecorating;
struct NewSegmentFields;
struct ArcSegmentFields;

namespace platform {
class UiServices;
}

// The dialogs the engine asks for answers. The engine never reaches a
// widget: dialogs are asked for their answers, message boxes go through
// UiServices.
class IEngineDialogs
{
public:
    virtual ~IEngineDialogs() = default;

    virtual platform::UiServices& Ui() = 0;
    // Shows the new-segment dialog (closing: for the edge back to the start)
    // with the fields filled in; true and the fields as the user left them
    // when the user confirmed.
    virtual bool AskNewSegment(bool closing, NewSegmentFields& fields) = 0;
    // Shows the new-arc dialog the same way.
    virtual bool AskArcSegment(bool closing, ArcSegmentFields& fields) = 0;
    // The invalid-decors dialog with the area's label, its decors and the
    // number of placements that no tile took; true when the user confirms
    // removing them.
    virtual bool AskRemoveInvalidDecors(const QString& areaLabel, const std::list<PartPointer<CDecorating*>>& decors,
                                        int32_t invalidCount) = 0;
};
