#pragma once

#include "polygon/PolygonWithHoles.h"

#include <cstdint>
#include <vector>

// An area's polygon form, cut by the outlines above it one after another.
// A cut whose box lies apart from the form's box takes nothing away; all it
// would do is clean the form as every difference does (orientation,
// rounding, repeated and collinear vertices). That cleaning is done once,
// before the first cut that meets the form or at the end, so the result is
// the one cutting by every outline gives, without a polygon operation for
// each outline that lies elsewhere on the wall.
class PolygonFormCutter
{
public:
    // Host points, with their box; the outline of fewer than 3 points is no form.
    explicit PolygonFormCutter(const std::vector<HostPoint>& outline);

    // Inclusive bounds of host points.
    struct Box
    {
        float left = 0.0f;
        float top = 0.0f;
        float right = -1.0f;
        float bottom = -1.0f;
    };
    // How far apart, in units, two boxes must lie for the cut to pass by.
    static constexpr float kApartMargin = 1.0f;

    static Box BoxOf(const std::vector<HostPoint>& points);

    // Whether a cut by the outline would change nothing, not even the
    // cleaning, so that the caller need not even find out whether it applies.
    bool CutChangesNothing(const std::vector<HostPoint>& outline) const;
    // Whether the cut by an outline of this box can take something away:
    // there is a form, and the box is not apart from the form's first box.
    bool CanReach(const Box& box) const;
    // The form's first box (inverted without a form): every later form lies
    // within it.
    const Box& FormBox() const { return m_box; }
    // Takes the outline (of at least 3 points) away from the form.
    void Cut(const std::vector<HostPoint>& outline);
    // Keeps only what lies within the union of the outlines (each of at
    // least 3 points; the others are left out), once where they overlap.
    // No outline keeps nothing.
    void KeepWithin(const std::vector<std::vector<HostPoint>>& outlines);
    const HostPolygonList& Result();

private:
    bool IsApart(const Box& box) const;
    void CleanOnce();

    HostPolygonList m_form;
    Box m_box;
    bool m_cleaned = false;
    bool m_cleaningOwed = false;
};
