#include "UndoStepDepth.h"

#include <QHash>

namespace dmconn {

namespace {
// Open steps by connection; a connection without one has no entry.
QHash<int32_t, int32_t>& Depths()
{
    static QHash<int32_t, int32_t> depths;
    return depths;
}
} // namespace

void OpenUndoStep(int32_t connection) { ++Depths()[connection]; }

bool CloseUndoStep(int32_t connection)
{
    QHash<int32_t, int32_t>& depths = Depths();
    const auto open = depths.find(connection);
    if (open == depths.end())
        return false;
    if (--open.value() == 0)
        depths.erase(open);
    return depths.isEmpty();
}

void DropUndoStepsOf(int32_t connection) { Depths().remove(connection); }

} // namespace dmconn
