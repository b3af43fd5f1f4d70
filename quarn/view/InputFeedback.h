#pragma once

#include <QPoint>

#include <vector>

class QPainter;

// The feedback of typed input that stands over the scene: the edges of a
// polygon being entered, each with a hollow circle of radius 10 at the ends
// asked for. Painted with the view's mapping; a new scratch input clears it.
class InputFeedback
{
public:
    struct Segment
    {
        QPoint from;
        QPoint to;
        bool circleAtFrom = false;
        bool circleAtTo = false;
    };

    void AddSegment(const Segment& segment) { m_segments.push_back(segment); }
    void Clear() { m_segments.clear(); }
    const std::vector<Segment>& Segments() const { return m_segments; }
    // Black dashed lines of width 0.
    void Paint(QPainter& painter) const;

private:
    std::vector<Segment> m_segments;
};
