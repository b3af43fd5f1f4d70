#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>

// What lays one lattice point; parity tells which of two alternating tiles
// lies there (true at the laying's start point). The position is real: a
// turned lattice's steps are no whole numbers of units. False stops the walk (the
// laying was cancelled).
class ILatticeSink
{
public:
    virtual ~ILatticeSink() = default;
    virtual bool LayAt(QPointF position, bool parity) = 0;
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
    CLatticeWalk(const QRect& layingRect, const QRect& rowRect, QPointF first, bool parity, QPointF rowStep,
                 QPointF tileStep);

    // False when the sink stopped the walk.
    bool LayRowsForward(ILatticeSink& sink, bool backward) const;
    bool LayRowsBackward(ILatticeSink& sink) const;

    // Steps that span no lattice (a zero step, or both along one line)
    // would never leave a row; such a walk lays nothing.
    bool IsDegenerate() const;

private:
    bool Inside(QPointF p) const;
    // Steps along S from an outside point until it is inside. The search
    // ends at the laying rectangle's right edge, and once the point has
    // passed the row rectangle in the direction of S, where no later step
    // could enter it (with S.x <= 0 the right edge alone would not end it).
    void SearchForward(QPointF& pos, bool& p) const;
    bool PassedRowRect(QPointF pos) const;
    // Lays from pos along S while inside; pos and p end past the row. False
    // when the sink stopped.
    bool LayRow(ILatticeSink& sink, QPointF& pos, bool& p) const;

    QRect m_layingRect;
    QRect m_rowRect;
    QPointF m_first;
    bool m_parity;
    QPointF m_rowStep;
    QPointF m_tileStep;
};
