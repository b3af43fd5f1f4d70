#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class CDrawEnvironment;
struct RasterGrid;
struct SnapState;
struct SnapTargets;

// One snap of the cursor in either drawing mode: the candidates are asked in
// their order of priority, each only while no earlier one has answered; the
// nearest helper line and the raster point come last in both modes.
class SnapSearch
{
public:
    // How a candidate counts: a point (the marker's square) or a place on a
    // line (an edge, a gap edge, a helper line).
    enum class Kind { Point, OnLine };

    SnapSearch(QPoint cursor, int32_t tolerance) : m_cursor(cursor), m_tolerance(tolerance) {}

    // Asks the query, which writes the point it found into its argument,
    // when the candidate is switched on and nothing has answered yet.
    template <typename Query>
    void Try(bool enabled, Kind kind, Query&& query)
    {
        if (!m_kind && enabled && query(m_answer))
            m_kind = kind;
    }
    // The nearest helper line ([Snap] Hlines), then the raster point ([Snap]
    // Grid), then the result into the snap state; true when anything
    // answered, the point being the state's snapped point.
    bool Finish(const SnapTargets& targets, CDrawEnvironment& lines, const RasterGrid& raster, SnapState& snap);

private:
    QPoint m_cursor;
    int32_t m_tolerance;
    QPoint m_answer;
    std::optional<Kind> m_kind;
};
