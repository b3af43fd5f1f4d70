/*
 * Walks a two-step lattice and hands its points to a sink, flipping the parity with each step
 * along a row and from row to row. Both passes find a row's start, lay until the row leaves the
 * row rectangle, and end once the sign of a cross product shows that a far corner has been passed.
 * The walk's own members stay unchanged; position and parity travel together as locals, so a step
 * that moves one must flip the other.
 */
#include "laying/CLatticeWalk.h"

namespace {

// Zero for parallel vectors; otherwise the sign tells on which side of u the vector v lies.
double Cross(QPointF u, QPointF v) { return u.x() * v.y() - u.y() * v.x(); }

// Right and bottom edges of a window rectangle (outside it).
int32_t RightOf(const QRect& r) { return r.x() + r.width(); }
int32_t BottomOf(const QRect& r) { return r.y() + r.height(); }

} // namespace

CLatticeWalk::CLatticeWalk(const QRect& layingRect, const QRect& rowRect, QPointF first, bool parity,
                           QPointF rowStep, QPointF tileStep)
    : m_layingRect(layingRect), m_rowRect(rowRect), m_first(first), m_parity(parity), m_rowStep(rowStep),
      m_tileStep(tileStep)
{
}

bool CLatticeWalk::IsDegenerate() const { return Cross(m_rowStep, m_tileStep) == 0; }

bool CLatticeWalk::Inside(QPointF p) const
{
    return p.x() >= m_rowRect.x() && p.y() >= m_rowRect.y() && p.x() < RightOf(m_rowRect)
           && p.y() < BottomOf(m_rowRect);
}

bool CLatticeWalk::PassedRowRect(QPointF pos) const
{
    // A zero component passes both of its tests, since no step along S can then bring that
    // coordinate back into range.
    const QPointF s = m_tileStep;
    return (s.x() <= 0 && pos.x() < m_rowRect.x()) || (s.x() >= 0 && pos.x() >= RightOf(m_rowRect))
           || (s.y() <= 0 && pos.y() < m_rowRect.y()) || (s.y() >= 0 && pos.y() >= BottomOf(m_rowRect));
}

void CLatticeWalk::SearchForward(QPointF& pos, bool& p) const
{
    const int32_t right = RightOf(m_layingRect);
    // Steps before it tests, so a start already inside would be skipped; it can also end outside,
    // which callers check again.
    while (pos.x() < right && !PassedRowRect(pos)) {
        p = !p;
        pos += m_tileStep;
        if (Inside(pos))
            return;
    }
}

bool CLatticeWalk::LayRow(ILatticeSink& sink, QPointF& pos, bool& p) const
{
    for (; Inside(pos); pos += m_tileStep, p = !p)
        if (!sink.LayAt(pos, p))
            return false;
    return true;
}

bool CLatticeWalk::LayRowsForward(ILatticeSink& sink, bool backward) const
{
    if (IsDegenerate())
        return true;
    const int32_t right = RightOf(m_layingRect);
    const QPointF corner(backward ? m_layingRect.x() : right, BottomOf(m_layingRect));
    // With S (10, 0), first point (0, 0) and corner (100, 50) the product is 500; a row start at y
    // = 50 gives 0, which ends the walk.
    const bool reference = Cross(m_tileStep, corner - m_first) > 0;
    QPointF pos = m_first, rowStart = m_first;
    bool rowParity = m_parity, p = m_parity;
    for (;;) {
        if (!LayRow(sink, pos, p))
            return false;
        rowStart += m_rowStep;
        rowParity = !rowParity;
        p = rowParity;
        if ((Cross(m_tileStep, corner - rowStart) > 0) != reference)
            return true;
        // Back to the first outside point of the row, then forward to its
        // first inside point.
        pos = rowStart;
        while (Inside(pos)) {
            p = !p;
            pos -= m_tileStep;
        }
        SearchForward(pos, p);
        // Otherwise the stepped start is kept as the anchor for the next row.
        if (Inside(pos) && pos.x() < right) {
            rowStart = pos;
            rowParity = p;
        }
    }
}

bool CLatticeWalk::LayRowsBackward(ILatticeSink& sink) const
{
    if (IsDegenerate())
        return true;
    const int32_t right = RightOf(m_layingRect);
    const QPointF corner(right, m_layingRect.y());
    const QPointF lowerLeft(m_layingRect.x(), BottomOf(m_layingRect));
    // Measured from the lower left, not from the first point, so the pass ends at once if the
    // first row above already lies beyond the corner.
    const bool reference = Cross(m_tileStep, corner - lowerLeft) > 0;
    QPointF rowStart = m_first;
    bool rowParity = m_parity;
    for (;;) {
        // Stepping before laying leaves the row of the first point to the forward pass.
        rowStart -= m_rowStep;
        rowParity = !rowParity;
        bool p = rowParity;
        if ((Cross(m_tileStep, corner - rowStart) > 0) != reference)
            return true;
        QPointF pos = rowStart;
        if (!Inside(pos))
            SearchForward(pos, p);
        if (Inside(pos) && pos.x() < right) {
            rowStart = pos;
            rowParity = p;
        }
        if (!LayRow(sink, pos, p))
            return false;
    }
}
