/*
 * Finds an element's sides by number or by distance, builds a rectangular record from a wall side,
 * and registers host objects for change notices. The side pointers handed out stay owned by the
 * element, whereas a built record belongs to the caller.
 */
#include "CDomalElement.h"

#include "DomalDispids.h"

#include <limits>

CDomalSide* CDomalElement::GetSide(int32_t sideIndex) const
{
    // Side numbers start at 1, so 0 is refused before the subtraction below.
    if (sideIndex < 1 || size_t(sideIndex) > sides.size())
        return nullptr;
    return sides[size_t(sideIndex - 1)].get();
}

CDomalSide* CDomalElement::FindNearestSide(const HostPoint& point, float& distance) const
{
    CDomalSide* best = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const auto& side : sides) {
        const float d = side->DistanceToPoint(point.x, point.y);
        // The strict comparison keeps the earlier side on a tie. Without sides the result is null
        // and distance stays at the float maximum.
        if (d < distance) {
            best = side.get();
            distance = d;
        }
    }
    return best;
}

std::unique_ptr<CDomalSideRecord> CDomalElement::BoxSideRecord(int32_t sideIndex, uint32_t textureColor) const
{
    // The cast gives null both for a bad number and for a side that is not a wall side.
    const auto* side = dynamic_cast<const CDomalWallSide*>(GetSide(sideIndex));
    if (!side)
        return nullptr;
    auto record = std::make_unique<CDomalSideRecord>(constructionType, elementId, sideIndex);
    record->textureColor = textureColor;
    // Heights are measured from the side's base: base 100 and top 2600 give 2500.
    const float b = side->bottom - side->base;
    const float t = side->top - side->base;
    const float length = side->GetLength();
    record->AddPoint(0.0f, b);
    record->AddPoint(length, b);
    record->AddPoint(length, t);
    record->AddPoint(0.0f, t);
    return record;
}

void CDomalElement::RegisterForChanges(const HostObject& application) const
{
    RegisterObjectForChanges(application, hostObject);
}

void RegisterObjectForChanges(const HostObject& application, const HostObject& object)
{
    // A null object is skipped without a call to the host.
    if (!object.IsNull())
        application.Call(dmconn::dispid::IDomal::NotifyOnChange, platform::DISPATCH_METHOD,
                         {platform::Variant(object.Dispatch()), platform::Variant(kAllChanges)});
}
