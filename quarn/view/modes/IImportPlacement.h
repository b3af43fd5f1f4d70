#pragma once

#include <QPoint>

#include <vector>

// The imported areas that wait for the mouse to put them down, as the design
// view (CQuarnView, which implements it) keeps them.
class IImportPlacement
{
public:
    virtual ~IImportPlacement() = default;

    // The outlines waiting for their place, model units; empty when none.
    virtual const std::vector<std::vector<QPoint>>& ImportedOutlines() const = 0;
    // The outlines shown moved by the point less their reference point.
    virtual void ShowImportedAreasAt(QPoint point) = 0;
    // The areas are imported moved by the click less the reference point,
    // then back to the select mode.
    virtual void PlaceImportedAreas(QPoint click) = 0;
    // The waiting outlines go, with the import's source.
    virtual void ClearImportedAreas() = 0;
};
