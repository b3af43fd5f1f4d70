#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

// What lays one lattice point; parity tells which of two alternating tiles
// lies there (true at the laying's start point). False stops the walk (the
// laying was cancelled).
class ILatticeSink
{
public:
    virtual ~ILatticeSink() = default;
    virtual bool LayAt(QPoint position, bool parity) = 0;
};

// The walk over the lattice points of a laying: row after row along R, tile
// after tile along S, every point inside the laying rectangle handed to the
// sink once, and none outside the row rectangle (the rows end once they
// have passed the laying rectangle's far corner). The forward pass runs from the first lattice point F down to
// the end of the laying rectangle; the backward pass, when S points down
// and to the right, covers the rows above F.
class CLatticeWalk
{
public:
    // Rectangles with their right and bottom edges outside (QRect keeps
    // them as right() + 1, bottom() + 1). The row rectangle has F at its
    // top-left corner.
    CLatticeWalk(const QRect& layingRect, const QRect& rowRect, QPoint first, bool parity, QPoint rowStep,
                 QPoint tileStep);

    // False when the sink stopped the walk.
    bool LayRowsForward(ILatticeSink& sink, bool backward) const;
    bool LayRowsBackward(ILatticeSink& sink) const;

    // Steps that span no lattice (a zero step, or both along one line)
    // would never leave a row; such a walk lays nothing.
    bool IsDegenerate() const;

private:
    bool Inside(QPoint p) const;
    // Steps along S from an outside point until it is inside. The search
    // ends at the laying rectangle's right edge, and once the point has
    // passed the row rectangle in the direction of S, where no later step
    // could enter it (with S.x <= 0 the right edge alone would not end it).
    void SearchForward(QPoint& pos, bool& p) const;
    bool PassedRowRect(QPoint pos) const;
    // Lays from pos along S while inside; pos and p end past the row. False
    // when the sink stopped.
    bool LayRow(ILatticeSink& sink, QPoint& pos, bool& p) const;

    QRect m_layingRect;
    QRect m_rowRect;
    QPoint m_first;
    bool m_parity;
    QPoint m_rowStep;
    QPoint m_tileStep;
};
