/*
 * Combines two polygon sets by walking along their boundaries. PolygonSetOperation cuts each edge
 * of A against each edge of B, thins the crossings of each A polygon until entry marks alternate,
 * copies polygons left without crossings whole when their position calls for it, and traces the
 * others from crossing to crossing. Both sets share their nodes through neighbour links, so
 * removing or visiting a crossing concerns a pair of nodes. Outer boundaries must be non-positive
 * and holes positive, since entry marks and inside tests rest on that. CleanResult is a separate,
 * later step that takes out the repeated points which tracing leaves.
 */
#include "polygon/PolygonSetOperation.h"

#include "kernel/PlanGeometry.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// ---- Walking the lists ----------------------------------------------------

bool IsInputVertex(const PolygonVertex* node)
{
    // Only nodes added by the insertion have intersection set and onVertex clear. A marked input
    // vertex still counts as input, also after its mark is taken off, because that clears
    // intersection alone.
    return !node->intersection || node->onVertex;
}

PolygonVertex* FirstOf(PolygonVertex* node)
{
    // Walks back to the head, so wrapping forward from the last node costs the length of the list.
    while (node->prev)
        node = node->prev;
    return node;
}

PolygonVertex* Successor(PolygonVertex* node)
{
    // The implied closing edge makes the list a ring here: the last node is followed by the first.
    return node->next ? node->next : FirstOf(node);
}

PolygonVertex* Predecessor(PolygonVertex* node)
{
    return node->prev ? node->prev : LastVertex(node);
}

PolygonVertex* NextInput(PolygonVertex* node)
{
    // Moves at least one step and skips inserted nodes, so the result is the far end of the
    // original edge however often that edge has been cut already.
    do
        node = Successor(node);
    while (!IsInputVertex(node));
    return node;
}

PolygonVertex* PrevInput(PolygonVertex* node)
{
    do
        node = Predecessor(node);
    while (!IsInputVertex(node));
    return node;
}

QPointF At(const PolygonVertex* node)
{
    return QPointF(node->x, node->y);
}

bool HasIntersections(const PolygonVertex* first)
{
    // Asked after the marking, this sees only crossings that survived it: a polygon that lost all
    // of them is handled as one that never meets the other set.
    for (; first; first = first->next) {
        if (first->intersection)
            return true;
    }
    return false;
}

std::vector<PolygonVertex*> Polygons(PolygonVertex* chain)
{
    // A snapshot of the heads, so that the caller may rewrite the nextPolygon links while going
    // through them.
    std::vector<PolygonVertex*> heads;
    for (; chain; chain = chain->nextPolygon)
        heads.push_back(chain);
    return heads;
}

// ---- Inserting intersections ------------------------------------------------

// Cross product in single precision.
float Cross(QPointF u, QPointF v)
{
    // Each coordinate is narrowed to float before multiplying, so a sign close to zero can differ
    // from that of a double product. The entry marks depend on this sign.
    return static_cast<float>(u.x()) * static_cast<float>(v.y()) - static_cast<float>(u.y()) * static_cast<float>(v.x());
}

int32_t EndCode(double parameter)
{
    // The comparison is exact and made on the double. A parameter of 1 - 1e-12 gives 0, an
    // interior crossing, although its float alpha becomes 1.0.
    if (parameter == 0.0)
        return -1;
    return parameter == 1.0 ? 1 : 0;
}

PolygonVertex* NewIntersection(VertexPool& pool, QPointF point, float alpha)
{
    // The node is not linked yet: entry, neighbour and the place in the list are the caller's to
    // set.
    PolygonVertex* node = pool.New();
    node->x = point.x();
    node->y = point.y();
    node->alpha = alpha;
    node->intersection = 1;
    return node;
}

void MakeNeighbours(PolygonVertex* a, PolygonVertex* b)
{
    // The link must hold in both directions: tracing follows it from A to B and back, and removal
    // starts from A's node to find B's.
    a->neighbour = b;
    b->neighbour = a;
}

void MarkVertex(PolygonVertex* vertex, float alpha)
{
    // The vertex keeps its place and coordinates. Its alpha does not order it, as InsertByAlpha
    // stops at any input vertex.
    vertex->intersection = 1;
    vertex->onVertex = 1;
    vertex->alpha = alpha;
}

// The point at the given distance from v toward n.
QPointF Probe(QPointF v, QPointF n, double distance)
{
    // The direction comes from n and the length from the distance, so neighbours at very different
    // distances are probed equally close to v.
    const QPointF d = n - v;
    const double length = std::hypot(d.x(), d.y());
    return v + d * (distance / length);
}

// A probe lies on the edge w-n when its parameter along the edge (from x, or
// from y for a vertical edge) is within 0 to 1 and the other coordinate at
// that parameter equals the probe's exactly.
bool ProbeOnEdge(QPointF probe, QPointF w, QPointF n)
{
    const double dx = n.x() - w.x(), dy = n.y() - w.y();
    if (dx != 0.0) {
        const double t = (probe.x() - w.x()) / dx;
        return t >= 0.0 && t <= 1.0 && w.y() + t * dy == probe.y();
    }
    const double t = (probe.y() - w.y()) / dy;
    return t >= 0.0 && t <= 1.0 && w.x() + t * dx == probe.x();
}

// Whether A really passes through B where vertex v of A lies on vertex w of
// B; aBefore/aAfter and bBefore/bAfter are the neighbouring vertices.
bool VertexTouchIsCrossing(QPointF v, QPointF aBefore, QPointF aAfter, QPointF bBefore, QPointF bAfter)
{
    constexpr double kProbeDistance = 1e-7;
    // Four points close around the shared vertex stand for the four edges that meet there, so only
    // the local directions count and not the length of the edges.
    const QPointF pA1 = Probe(v, aBefore, kProbeDistance), pA2 = Probe(v, aAfter, kProbeDistance);
    const QPointF pB1 = Probe(v, bBefore, kProbeDistance), pB2 = Probe(v, bAfter, kProbeDistance);
    int32_t alongB = 0;
    for (const QPointF& probe : {pA1, pA2}) {
        if (ProbeOnEdge(probe, v, bBefore) || ProbeOnEdge(probe, v, bAfter))
            ++alongB;
    }
    if (alongB == 1)
        return true; // one of A's edges runs along B: A enters or leaves there
    if (alongB == 2)
        return false; // both run along B: the boundaries only touch
    // With none of A's edges along B, the chord between A's probes is tested against the chord
    // between B's. For v at (0,0), A from (-1,0) to (1,0) and B from (0,-1) to (0,1), the chords
    // meet at v, which is a crossing. If A comes from (-1,1) and leaves to (1,1) while B uses
    // (-1,-1) and (1,-1), the chords are parallel and it is a touch.
    EdgeCrossing crossing;
    return EdgeIntersection(pA1, pA2, pB1, pB2, crossing);
}

// One edge of each set in list order, A's from a1 to a2 and B's from b1 to b2. The ends are input
// vertices; nodes inserted earlier may already stand between them.
struct Edges
{
    PolygonVertex* a1;
    PolygonVertex* a2;
    PolygonVertex* b1;
    PolygonVertex* b2;
};

// Entry mark of an intersection on A's vertex or on B's vertex: set when A's
// edge leaves B there (B's outer boundaries are non-positive).
uint8_t VertexEntry(const Edges& e, int32_t endA)
{
    // When the crossing is A's start vertex, a1 lies on B and tells nothing about the side, so the
    // far end a2 is judged. With b1 (2,2), b2 (2,0) and a2 (3,1), the product of (0,2) and (1,1)
    // is -2: A goes outward and the mark is set.
    if (endA == -1)
        return Cross(At(e.b1) - At(e.b2), At(e.a2) - At(e.b2)) <= 0.0f;
    // Otherwise the start a1 shows where A comes from. With the same edge of B and a1 (1,1), the
    // product of (0,-2) and (-1,-1) is -2: A comes from inside, so it leaves and the mark is set.
    return Cross(At(e.b2) - At(e.b1), At(e.a1) - At(e.b1)) <= 0.0f;
}

// The crossing lies inside both edges.
int32_t InsertProperCrossing(VertexPool& pool, const Edges& e, const EdgeCrossing& c, PolygonVertex*& inserted)
{
    // Two nodes share one point, each with the parameter along its own edge, because each list is
    // ordered by its own alpha.
    PolygonVertex* onA = NewIntersection(pool, c.point, c.alphaP);
    PolygonVertex* onB = NewIntersection(pool, c.point, c.alphaQ);
    // Only A's node gets the entry mark. The marking and the choice of starts go through A's lists
    // alone.
    onA->entry = Cross(At(e.b2) - c.point, At(e.a1) - c.point) <= 0.0f;
    MakeNeighbours(onA, onB);
    InsertByAlpha(e.a1, onA);
    InsertByAlpha(e.b1, onB);
    inserted = onA;
    return 0;
}

// The crossing lies on a vertex of B, inside A's edge.
int32_t InsertOnVertexOfB(VertexPool& pool, const Edges& e, const EdgeCrossing& c, PolygonVertex*& inserted)
{
    PolygonVertex* w = c.endQ == 1 ? e.b2 : e.b1;
    // Both edges of B that meet in w find the same crossing; the mark left by the first keeps the
    // second from inserting it again.
    if (w->intersection && w->onVertex)
        return 1;
    // B needs no new node, as w itself stands for the crossing. Only A's edge is split.
    MarkVertex(w, c.alphaQ);
    PolygonVertex* onA = NewIntersection(pool, c.point, c.alphaP);
    onA->entry = VertexEntry(e, 0);
    MakeNeighbours(onA, w);
    InsertByAlpha(e.a1, onA);
    inserted = onA;
    return 0;
}

// Whether A, whose vertex v lies inside B's edge, passes through that edge:
// A's edge carried a hair beyond v must still meet it.
bool CarriedEdgeCrosses(const Edges& e, PolygonVertex* v)
{
    constexpr double kFraction = 1e-7;
    QPointF from = At(e.a1), to = At(e.a2);
    // If B's edge lies on x = 0 and A runs from (-1,0) to v (0,0), a next vertex (1,0) carries the
    // end to (1e-7,0), past the edge, and they cross. With the next vertex (-1,1) the end falls
    // back to (-1e-7,1e-7), short of the edge: A only touches.
    if (v == e.a2)
        to = At(v) + kFraction * (At(NextInput(e.a2)) - At(v));
    else
        from = At(v) + kFraction * (At(PrevInput(e.a1)) - At(v));
    EdgeCrossing crossing;
    return EdgeIntersection(from, to, At(e.b1), At(e.b2), crossing);
}

// The crossing lies on a vertex v of A.
int32_t InsertOnVertexOfA(VertexPool& pool, const Edges& e, const EdgeCrossing& c, PolygonVertex*& inserted)
{
    PolygonVertex* v = c.endP == 1 ? e.a2 : e.a1;
    // The edges before and after v both report it. Once it is marked, the second report changes
    // nothing.
    if (v->intersection && v->onVertex)
        return 1;
    PolygonVertex* onB = nullptr;
    // Here v lies strictly inside B's edge, so B gets a new node once A is known to pass through.
    // All tests come before any change, so a rejected touch leaves both lists as they were.
    if (c.endQ == 0) {
        if (!CarriedEdgeCrosses(e, v))
            return 1;
        onB = NewIntersection(pool, c.point, c.alphaQ);
        InsertByAlpha(e.b1, onB);
    } else {
        PolygonVertex* w = c.endQ == 1 ? e.b2 : e.b1;
        if (w->intersection && w->onVertex)
            return 1;
        // The corner of A at v: if v ends the edge, a1 comes before it and the next input vertex
        // after it; if v starts the edge, the previous input vertex comes before it and a2 after
        // it. B's corner is found likewise. Inserted nodes are skipped, as they may coincide with
        // v.
        const QPointF aBefore = At(v == e.a2 ? e.a1 : PrevInput(e.a1));
        const QPointF aAfter = At(v == e.a2 ? NextInput(e.a2) : e.a2);
        const QPointF bBefore = At(w == e.b2 ? e.b1 : PrevInput(e.b1));
        const QPointF bAfter = At(w == e.b2 ? NextInput(e.b2) : e.b2);
        if (!VertexTouchIsCrossing(At(v), aBefore, aAfter, bBefore, bAfter))
            return 1;
        MarkVertex(w, c.alphaQ);
        onB = w;
    }
    // Both vertices now carry the crossing and no node is added to A. The entry is judged from
    // whichever end of A's edge is not v.
    MarkVertex(v, c.alphaP);
    v->entry = VertexEntry(e, c.endP);
    MakeNeighbours(v, onB);
    inserted = v;
    return 0;
}

// Edges whose boxes share no point cannot meet, ends included: four
// comparisons spare most pairs of edges the crossing's arithmetic.
bool EdgeBoxesApart(const PolygonVertex* a1, const PolygonVertex* a2, const PolygonVertex* b1,
                    const PolygonVertex* b2)
{
    // The comparisons are strict, so boxes that share just a border or a corner still go on to the
    // exact test, which must see crossings at vertices.
    return std::max(a1->x, a2->x) < std::min(b1->x, b2->x) || std::max(b1->x, b2->x) < std::min(a1->x, a2->x)
           || std::max(a1->y, a2->y) < std::min(b1->y, b2->y) || std::max(b1->y, b2->y) < std::min(a1->y, a2->y);
}

void InsertAllIntersections(VertexPool& pool, PolygonVertex* setA, PolygonVertex* setB)
{
    PolygonVertex* inserted = nullptr;
    for (PolygonVertex* polygonA = setA; polygonA; polygonA = polygonA->nextPolygon) {
        for (PolygonVertex* polygonB = setB; polygonB; polygonB = polygonB->nextPolygon) {
            PolygonVertex* a1 = polygonA;
            do {
                // Edges are always taken between input vertices. The insertion below may put nodes
                // between a1 and a2, but neither end changes, so the loops visit each original
                // edge once and end on returning to the head.
                PolygonVertex* a2 = NextInput(a1);
                PolygonVertex* b1 = polygonB;
                do {
                    PolygonVertex* b2 = NextInput(b1);
                    if (!EdgeBoxesApart(a1, a2, b1, b2))
                        InsertIntersection(pool, a1, a2, b1, b2, inserted);
                    b1 = b2;
                } while (b1 != polygonB);
                a1 = a2;
            } while (a1 != polygonA);
        }
    }
}

// ---- Marking ----------------------------------------------------------------

std::vector<PolygonVertex*> IntersectionsOf(PolygonVertex* first)
{
    // Nodes are collected in list order, the order in which the boundary meets them; the marking
    // relies on that when it compares neighbours.
    std::vector<PolygonVertex*> found;
    for (; first; first = first->next) {
        if (first->intersection)
            found.push_back(first);
    }
    return found;
}

void RemoveOne(PolygonVertex* node)
{
    node->neighbour = nullptr;
    // A marked input vertex belongs to the polygon's shape, so it loses the mark but stays in the
    // list. Only inserted nodes are unlinked.
    if (node->onVertex) {
        node->intersection = 0;
        return;
    }
    // Inserted nodes never come first: they follow an input vertex.
    node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
}

void RemoveIntersection(PolygonVertex* node)
{
    // The partner goes first, because RemoveOne clears the link that leads to it. Removing both
    // keeps the trace from switching to a list where the crossing no longer exists.
    if (node->neighbour)
        RemoveOne(node->neighbour);
    RemoveOne(node);
}

// Removes one of two neighbouring intersections with the same mark; false
// when the marks alternate.
bool RemoveOneRepeatedMark(PolygonVertex* polygon)
{
    const std::vector<PolygonVertex*> found = IntersectionsOf(polygon);
    // The pair formed by the last and the first crossing is not compared here; MarkPolygon settles
    // it by the parity of the count.
    for (size_t i = 0; i + 1 < found.size(); ++i) {
        if (found[i]->entry != found[i + 1]->entry)
            continue;
        // The crossing with the lower class stays, and on a tie the later one goes. With classes 2
        // and 0 the first is removed, with 0 and 0 the second.
        const bool laterIsCleaner = IntersectionClass(found[i + 1]) < IntersectionClass(found[i]);
        RemoveIntersection(laterIsCleaner ? found[i] : found[i + 1]);
        return true;
    }
    return false;
}

void MarkPolygon(PolygonVertex* polygon)
{
    // Each round removes one crossing and collects the rest anew, as a removal can bring two equal
    // marks together. The loop ends because the list of crossings only shrinks.
    while (RemoveOneRepeatedMark(polygon)) {
    }
    const std::vector<PolygonVertex*> found = IntersectionsOf(polygon);
    // Alternating marks in an odd number, such as 1, 0, 1, are equal across the closing edge.
    // Dropping the first or the last makes the ring alternate; a lone crossing disappears
    // altogether.
    if (found.size() % 2 == 1) {
        const bool dropLast = IntersectionClass(found.back()) > IntersectionClass(found.front());
        RemoveIntersection(dropLast ? found.back() : found.front());
    }
}

// ---- Tracing the result -------------------------------------------------------

struct ResultBuilder
{
    VertexPool& pool;
    PolygonVertex* chain = nullptr;
    // The head of the polygon started last, not its last vertex: nextPolygon links run from head
    // to head.
    PolygonVertex* tail = nullptr;

    PolygonVertex* StartPolygon()
    {
        // The polygon joins the chain at once with one node, whose coordinates the caller must
        // fill in.
        PolygonVertex* first = pool.New();
        if (tail)
            tail->nextPolygon = first;
        else
            chain = first;
        tail = first;
        return first;
    }
};

PolygonVertex* AppendCopy(VertexPool& pool, PolygonVertex* last, const PolygonVertex* source)
{
    PolygonVertex* node = pool.New();
    // Only the position is taken over. The marks and links of the source describe the input lists
    // and mean nothing in the result.
    node->x = source->x;
    node->y = source->y;
    node->prev = last;
    last->next = node;
    return node;
}

int32_t NodeCount(PolygonVertex* chain)
{
    int32_t count = 0;
    // Inserted nodes count too, so the sum bounds the walk only when taken after the insertion.
    for (const PolygonVertex* polygon = chain; polygon; polygon = polygon->nextPolygon)
        count += VertexCount(polygon);
    return count;
}

void TracePolygon(PolygonVertex* start, int32_t mode, int32_t guard, ResultBuilder& result)
{
    // For A (0,0), (0,2), (2,2), (2,0) and B (1,1), (1,3), (3,3), (3,1), an intersection starts at
    // (1,2), follows A over (2,2) to (2,1), changes to B and goes over (1,1) back to (1,2). That
    // last point is B's node, so it is appended once more before the walk ends; CleanResult drops
    // the repetition.
    PolygonVertex* last = result.StartPolygon();
    last->x = start->x;
    last->y = start->y;
    start->visited = 1;
    PolygonVertex* current = start;
    bool onA = true;
    // The guard ends a walk that inconsistent marks would never close.
    while (guard-- > 0) {
        // A is followed forward in both modes. For a difference B is followed backward, since its
        // boundary then bounds the result from the other side.
        current = onA || mode == kIntersection ? Successor(current) : Predecessor(current);
        if (current == start)
            return;
        last = AppendCopy(result.pool, last, current);
        current->visited = 1;
        if (current->intersection) {
            // The partner lies at the same point, so the walk changes lists without adding a
            // vertex. A missing partner ends the polygon there.
            current = current->neighbour;
            if (!current || current == start)
                return;
            current->visited = 1;
            onA = !onA;
        }
    }
}

void CopyWhole(PolygonVertex* polygon, bool reverse, ResultBuilder& result)
{
    // The new head is the first node of the copy, so CopyVertexList fills it and adds nodes only
    // for the remaining vertices.
    CopyVertexList(result.pool, polygon, reverse, result.StartPolygon());
}

// ---- Cleaning -------------------------------------------------------------------

double RoundToSixDecimals(double value)
{
    // Half down, as every rounding of the plan: on a scale beyond 32 bits, so
    // only the fraction goes through the rounding helper.
    const double scaled = value * 1000000.0;
    // The floor leaves a fraction from 0 up to 1 for negative values too: -2.3 splits into -3 and
    // 0.7.
    const double whole = std::floor(scaled);
    return (whole + RoundHalfDown(scaled - whole)) / 1000000.0;
}

bool IsNear(const PolygonVertex* a, const PolygonVertex* b)
{
    // The tolerance holds for each axis by itself, not for the distance.
    return std::fabs(a->x - b->x) <= 2e-7 && std::fabs(a->y - b->y) <= 2e-7;
}

// S lies exactly on the line N-T; no number (N and T at one place) counts as on it.
bool IsOnLine(const PolygonVertex* n, const PolygonVertex* s, const PolygonVertex* t)
{
    if (t->x == n->x) {
        // On a vertical line this yields n's own x, and 0 / 0 when the heights agree as well. S
        // need not lie between N and T, so a spike that doubles back on its line is dropped too.
        const double x = n->x + (s->y - n->y) * (t->x - n->x) / (t->y - n->y);
        return std::isnan(x) || x == s->x;
    }
    const double y = n->y + (s->x - n->x) * (t->y - n->y) / (t->x - n->x);
    return std::isnan(y) || y == s->y;
}

void ClearMarks(PolygonVertex* node)
{
    // Rounding and clearing belong together: the node leaves the operation as a plain vertex
    // without a link into the input lists.
    node->x = RoundToSixDecimals(node->x);
    node->y = RoundToSixDecimals(node->y);
    node->alpha = 0.0f;
    node->intersection = node->onVertex = node->entry = node->visited = 0;
    node->neighbour = nullptr;
}

// Removes the successors of N that the cleaning drops; returns the list's
// (possibly new) first node.
PolygonVertex* DropSuccessors(PolygonVertex* n, PolygonVertex* first)
{
    // Repeats until a successor stays, since each removal gives N a new successor that may be
    // dropped in turn.
    for (;;) {
        PolygonVertex* s = n->next ? n->next : first;
        if (s == n)
            return first;
        PolygonVertex* t = s->next ? s->next : first;
        // The line test needs three different nodes. With two left, T is N itself and only
        // nearness can remove S.
        const bool drop = IsNear(s, n) || (t != n && t != s && IsOnLine(n, s, t));
        if (!drop)
            return first;
        // S is the head when N is the last node and the ring wraps. The list then starts one node
        // later, which is why the caller must take the returned head.
        if (s == first)
            first = s->next;
        if (s->prev)
            s->prev->next = s->next;
        if (s->next)
            s->next->prev = s->prev;
        if (first)
            first->prev = nullptr;
    }
}

PolygonVertex* CleanList(PolygonVertex* first)
{
    for (PolygonVertex* n = first; n; n = n->next) {
        // N is rounded before its successors are compared with it, while the nodes ahead still
        // have their traced coordinates.
        ClearMarks(n);
        first = DropSuccessors(n, first);
    }
    return first;
}

} // namespace

bool EdgeIntersection(QPointF p1, QPointF p2, QPointF q1, QPointF q2, EdgeCrossing& crossing)
{
    // Zero for parallel edges, for overlapping ones on one line and for an edge without length. An
    // overlap is thus never reported by the two edges themselves, only through the edges that join
    // them.
    const double den = (q2.x() - q1.x()) * (p2.y() - p1.y()) - (q2.y() - q1.y()) * (p2.x() - p1.x());
    if (den == 0.0)
        return false;
    // For p (0,0) to (4,0) and q (1,-1) to (1,1), den is -8 and s is -2 / -8 = 0.25, so the point
    // is (1,0). As q is vertical, t comes from the heights: 1 / 2 = 0.5.
    const double s = ((q2.y() - p1.y()) * (q2.x() - q1.x()) - (q2.x() - p1.x()) * (q2.y() - q1.y())) / den;
    const QPointF point(p1.x() + s * (p2.x() - p1.x()), p1.y() + s * (p2.y() - p1.y()));
    const double t = q2.x() != q1.x() ? (point.x() - q1.x()) / (q2.x() - q1.x())
                                      : ((p1.y() - q1.y()) + s * (p2.y() - p1.y())) / (q2.y() - q1.y());
    // Written as a negation so that a parameter that is no number is turned down as well.
    if (!(s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0))
        return false;
    crossing.point = point;
    crossing.alphaP = static_cast<float>(s);
    crossing.alphaQ = static_cast<float>(t);
    crossing.endP = EndCode(s);
    crossing.endQ = EndCode(t);
    return true;
}

int32_t InsertIntersection(VertexPool& pool, PolygonVertex* a1, PolygonVertex* a2, PolygonVertex* b1,
                           PolygonVertex* b2, PolygonVertex*& inserted)
{
    EdgeCrossing crossing;
    if (!EdgeIntersection(At(a1), At(a2), At(b1), At(b2), crossing))
        return 1;
    const Edges edges{a1, a2, b1, b2};
    // A's vertex is handled first, as that branch also covers a vertex of A on a vertex of B. The
    // next branch can then rely on the crossing lying inside A's edge.
    if (crossing.endP != 0)
        return InsertOnVertexOfA(pool, edges, crossing, inserted);
    if (crossing.endQ != 0)
        return InsertOnVertexOfB(pool, edges, crossing, inserted);
    return InsertProperCrossing(pool, edges, crossing, inserted);
}

void InsertByAlpha(PolygonVertex* after, PolygonVertex* node)
{
    // Stops at the next input vertex, so the node stays on its own edge. Between alphas 0.25 and
    // 0.75 a node of 0.5 goes in the middle; one of equal alpha goes before the node already
    // there.
    while (after->next && after->next->intersection && !after->next->onVertex && after->next->alpha < node->alpha)
        after = after->next;
    node->prev = after;
    node->next = after->next;
    if (after->next)
        after->next->prev = node;
    after->next = node;
}

int32_t IntersectionClass(const PolygonVertex* node)
{
    if (!node->intersection)
        return 4;
    // The marking keeps the lower class, so a crossing inside both edges is preferred and one on a
    // vertex of just one set is the first to go.
    const int32_t marks = (node->onVertex ? 1 : 0) + (node->neighbour && node->neighbour->onVertex ? 1 : 0);
    return marks == 0 ? 0 : (marks == 2 ? 1 : 2);
}

bool IsInsidePolygonSet(const PolygonVertex* polygon, const PolygonVertex* chain)
{
    if (!polygon || !polygon->next)
        return false;
    const PolygonVertex* p0 = polygon;
    const PolygonVertex* p1 = polygon->next;
    // The middle of the first edge stands for the whole polygon. That is enough only because
    // callers ask about polygons without crossings, which lie wholly on one side.
    const QPointF middle(static_cast<float>((p0->x + p1->x) / 2.0), static_cast<float>((p0->y + p1->y) / 2.0));
    // Perpendicular to the edge and a ten-thousandth of its length: an edge of 100 is left by
    // 0.01. The sign is turned below if the triangle's orientation differs from the polygon's, so
    // that the probe falls inside.
    QPointF shift = 0.0001 * QPointF(p1->y - p0->y, p0->x - p1->x);
    if (IsPositiveTriangle(At(p0), middle, middle + shift) != IsVertexListPositive(polygon))
        shift = -shift;
    const QPointF probe = middle + shift;
    bool insideOuter = false;
    for (const PolygonVertex* other = chain; other; other = other->nextPolygon) {
        if (!PointInVertexList(probe, other))
            continue;
        // A positive list is a hole: being inside one decides the answer, whatever outer
        // boundaries surround it.
        if (IsVertexListPositive(other))
            return false;
        insideOuter = true;
    }
    return insideOuter;
}

int32_t PolygonSetOperation(VertexPool& pool, PolygonVertex* setA, PolygonVertex* setB, PolygonVertex*& result,
                            int32_t mode)
{
    result = nullptr;
    // Without A both modes give nothing. An empty B needs no case of its own: an intersection then
    // finds nothing inside it, and a difference copies A whole.
    if (!setA)
        return 0;
    InsertAllIntersections(pool, setA, setB);
    std::vector<PolygonVertex*> starts;
    for (PolygonVertex* polygon = setA; polygon; polygon = polygon->nextPolygon) {
        // The marks must alternate before starts are picked, as the marking may remove nodes.
        MarkPolygon(polygon);
        for (PolygonVertex* node : IntersectionsOf(polygon)) {
            // An intersection starts where A enters B, a difference where A leaves it. From
            // either, the way forward along A belongs to the result.
            if (node->entry == (mode == kDifference ? 1 : 0))
                starts.push_back(node);
        }
    }

    ResultBuilder builder{pool};
    for (PolygonVertex* polygon = setA; polygon; polygon = polygon->nextPolygon) {
        // Polygons of A without crossings are kept when inside B for an intersection, and when not
        // inside for a difference.
        if (!HasIntersections(polygon) && IsInsidePolygonSet(polygon, setB) == (mode == kIntersection))
            CopyWhole(polygon, false, builder);
    }
    for (PolygonVertex* polygon = setB; polygon; polygon = polygon->nextPolygon) {
        // A polygon of B inside A bounds the result in both modes. For a difference it is
        // reversed, so that an outer boundary of B becomes a hole.
        if (!HasIntersections(polygon) && IsInsidePolygonSet(polygon, setA))
            CopyWhole(polygon, mode == kDifference, builder);
    }
    const int32_t guard = 2 * (NodeCount(setA) + NodeCount(setB)) + 4;
    for (PolygonVertex* start : starts) {
        // One trace can pass several starts; those already belong to a finished polygon and must
        // not yield it again.
        if (!start->visited)
            TracePolygon(start, mode, guard, builder);
    }
    result = builder.chain;
    return 0;
}

void CleanResult(PolygonVertex*& chain)
{
    std::vector<PolygonVertex*> heads = Polygons(chain);
    chain = nullptr;
    PolygonVertex* tail = nullptr;
    for (PolygonVertex* head : heads) {
        // The old link is cut because cleaning may replace the head; the chain is rebuilt from the
        // heads that cleaning returns.
        head->nextPolygon = nullptr;
        PolygonVertex* first = CleanList(head);
        if (!first)
            continue;
        if (tail)
            tail->nextPolygon = first;
        else
            chain = first;
        tail = first;
    }
    DropSmallPolygons(chain);
}
