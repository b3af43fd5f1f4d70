/*
 * Turns a named action with JSON arguments into calls of the link library's exports for one
 * construction object. RunElementAction handles the actions that need only a handle, or a handle
 * and one value, and passes the rest to CallWithNumbers, which picks a branch by name and argument
 * count. No value means that the name or the arguments fitted no action; otherwise the number is
 * the export's answer, or 0 where the branch takes none. Results that come back through out
 * parameters go to the journal.
 */
#include "ElementActions.h"

#include "DmConnLibrary.h"
#include "ModelSlotHelpers.h"
#include "SlotJournal.h"

#include "ElementCallbacks.h"
#include "ElementGeometry.h"

#include <QJsonValue>

#include <cmath>
#include <cstring>
#include <vector>

namespace domalsim {
namespace {

using model_slots::Journal;

// Copies x and y unchanged, so view and plan coordinates are the same here whatever the view.
void ViewToPlan(uint32_t view, const float* in, float* out)
{
    out[0] = in[0];
    out[1] = in[1];
    Journal(323, {qint64(view), double(in[0]), double(in[1])}, 0);
}

// The arguments as numbers; none when one is not a number or there are
// fewer than count.
std::optional<std::vector<double>> Numbers(const QJsonArray& args, qsizetype count)
{
    if (args.size() < count)
        return std::nullopt;
    std::vector<double> numbers;
    // Every argument is checked, also those beyond count, and all are kept because callers tell
    // actions apart by the size. [300, 1.5] gives two numbers, [300, "a"] gives none.
    for (const QJsonValue& value : args) {
        if (!value.isDouble())
            return std::nullopt;
        numbers.push_back(value.toDouble());
    }
    return numbers;
}

// Callers take Function from the declaration of the export they name, so type and name must be
// changed together.
template<class Function>
Function Bound(const DmConnLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.Export(name));
}

// An action that calls an export with the handle alone.
struct HandleCall {
    const char* action;
    const char* exportName;
};

// n holds the handle, a factor and then x, y pairs: the first pair starts the drag, each later one
// is a mouse move. With [300, 0.01, 0, 0, 1, 0, 2, 0] the loop runs at i = 2 and i = 4, so two
// moves follow the start at (0, 0). The answer is that of the start call; it does not decide
// whether the moves and the end follow.
qint64 Drag(const DmConnLibrary& library, const std::vector<double>& n)
{
    const uint32_t handle = uint32_t(n[0]);
    const float factor = float(n[1]);
    std::vector<float> points(n.begin() + 2, n.end());
    const int32_t started = Bound<decltype(&dqLinkKonstObjStartMoving)>(library, "dqLinkKonstObjStartMoving")(
        handle, points.data(), factor, 0, 0);
    const auto move = Bound<decltype(&dqLinkKonstObjBeforeMouseMove)>(library, "dqLinkKonstObjBeforeMouseMove");
    const auto after = Bound<decltype(&dqLinkKonstObjAfterMouseMove)>(library, "dqLinkKonstObjAfterMouseMove");
    for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
        move(handle, 0, points.data() + i);
        after(handle);
    }
    Bound<decltype(&dqLinkKonstObjEndMoving)>(library, "dqLinkKonstObjEndMoving")(handle, 0);
    return started;
}

// The size tests guard the indexing in each branch, so a known action with a wrong count falls
// through to no value. n needs at least the handle, which RunElementAction ensures.
std::optional<qint64> CallWithNumbers(const QString& action, const std::vector<double>& n, const DmConnLibrary& library,
                                      SlotJournal& journal)
{
    const uint32_t handle = uint32_t(n[0]);
    const auto f = [&n](std::size_t i) { return float(n[i]); };
    const auto i = [&n](std::size_t k) { return int32_t(n[k]); };
    if (action == QLatin1String("atPosition") && n.size() == 5) {
        const float point[2] = {f(1), f(2)};
        return Bound<decltype(&dqLinkKonstObjAtPosition)>(library, "dqLinkKonstObjAtPosition")(handle, point, f(3),
                                                                                               uint32_t(n[4]));
    }
    if (action == QLatin1String("lastTestetAt") && n.size() == 5) {
        const float point[2] = {f(1), f(2)};
        Bound<decltype(&dqLinkKonstObjLastTestetAt)>(library, "dqLinkKonstObjLastTestetAt")(handle, point, f(3),
                                                                                            uint32_t(n[4]));
        return 0;
    }
    // The answer is a whole number, so the area is passed on in thousandths, rounded: 4.5 becomes
    // 4500.
    if (action == QLatin1String("pickArea") && n.size() == 1)
        return std::llround(Bound<decltype(&dqLinkKonstObjPickArea)>(library, "dqLinkKonstObjPickArea")(handle) * 1000.0);
    if (action == QLatin1String("getVertices") && (n.size() == 1 || n.size() == 5)) {
        // With the handle alone the view is filled from n[0] only to keep the indexes in range;
        // the call below then gets null in its place.
        const dmconn::ViewTransform view{f(n.size() > 1 ? 1 : 0), f(n.size() > 1 ? 2 : 0), f(n.size() > 1 ? 3 : 0),
                                         f(n.size() > 1 ? 4 : 0)};
        // Zeroed because all eight values are journaled, whatever the export answers.
        float corners[8] = {};
        const int32_t found = Bound<decltype(&dqLinkKonstObjGetVertices)>(library, "dqLinkKonstObjGetVertices")(
            handle, corners, n.size() > 1 ? &view : nullptr);
        QJsonArray answer;
        for (float corner : corners)
            answer.append(double(corner));
        journal.Module("dmconn", "dqLinkKonstObjGetVertices", answer, found);
        return found;
    }
    if (action == QLatin1String("snap") && n.size() == 4) {
        const float point[2] = {f(1), f(2)};
        Bound<decltype(&dqLinkKonstObjSnap)>(library, "dqLinkKonstObjSnap")(handle, point, f(3));
        return 0;
    }
    if (action == QLatin1String("select") && n.size() == 3) {
        Bound<decltype(&dqLinkKonstObjSelect)>(library, "dqLinkKonstObjSelect")(handle, i(1), i(2));
        return 0;
    }
    if (action == QLatin1String("doubleClick3D") && n.size() == 4) {
        int32_t redrawObject = 0, redrawAll = 0;
        const int32_t result = Bound<decltype(&dqLinkKonstObjDBLCLK3D)>(library, "dqLinkKonstObjDBLCLK3D")(
            handle, uint32_t(n[1]), i(2), i(3), &redrawObject, &redrawAll);
        journal.Module("dmconn", "dqLinkKonstObjDBLCLK3D", {redrawObject, redrawAll}, result);
        return result;
    }
    if (action == QLatin1String("dropTexture") && n.size() == 9) {
        // Packed, so that the pointer follows the five 4-byte members directly at offset 20; with
        // 8-byte pointers, normal alignment would move it to 24. The handle n[0] is passed
        // separately, and the material stays null.
        struct {
            uint32_t object3D;
            float x, y, z;
            int32_t materialIndex;
            const void* material;
            int32_t textureId, secondValue, firstValue;
        } __attribute__((packed)) info{uint32_t(n[1]), f(2), f(3), f(4), i(5), nullptr, i(6), i(7), i(8)};
        int32_t exchange = 0, wholeScene = 0;
        const int32_t result = Bound<decltype(&dqLinkKonstObjDropTexture)>(library, "dqLinkKonstObjDropTexture")(
            handle, &info, &exchange, &wholeScene);
        journal.Module("dmconn", "dqLinkKonstObjDropTexture", {exchange, wholeScene}, result);
        return result;
    }
    if (action == QLatin1String("transform") && n.size() == 10) {
        float matrix[9];
        for (std::size_t k = 0; k < 9; ++k)
            matrix[k] = f(k + 1);
        return Bound<decltype(&dqLinkKonstObjTransform)>(library, "dqLinkKonstObjTransform")(handle, matrix);
    }
    // Handle, factor and at least one point make four numbers; an odd count would leave a point
    // without its y.
    if (action == QLatin1String("drag") && n.size() >= 4 && n.size() % 2 == 0)
        return Drag(library, n);
    return std::nullopt;
}

} // namespace

std::optional<qint64> RunElementAction(const QString& action, const QJsonArray& args, const DmConnLibrary& library,
                                       SlotJournal& journal)
{
    // Stands before the conversion because it has no handle, and Numbers would reject the empty
    // list.
    if (action == QLatin1String("toggleRefPoint") && args.isEmpty()) {
        Bound<decltype(&dqLinkNotifyToggleRefPoint)>(library, "dqLinkNotifyToggleRefPoint")();
        return 0;
    }
    const std::optional<std::vector<double>> n = Numbers(args, 1);
    if (!n)
        return std::nullopt;
    const uint32_t handle = uint32_t(n->at(0));
    using HandleExport = int32_t (*)(uint32_t);
    // These exports share one signature, so an action of this form needs only a new row here.
    static const HandleCall kHandleCalls[] = {
        {"eraseable", "dqLinkKonstObjEraseable"}, {"isSelectable", "dqLinkKonstObjIsSelectable"},
        {"isMoveable", "dqLinkKonstObjIsMoveable"}, {"undoErase", "dqLinkKonstObjUndoErase"},
        {"insert", "dqLinkKonstObjInsert"}, {"doubleClick", "dqLinkKonstObjDBLCLK"},
        {"floorHeightsChanged", "dqLinkKonstObjFloorHeightsChanged"},
    };
    for (const HandleCall& call : kHandleCalls) {
        if (action == QLatin1String(call.action) && n->size() == 1)
            return Bound<HandleExport>(library, call.exportName)(handle);
    }
    using HandleValueExport = int32_t (*)(uint32_t, uint32_t);
    if ((action == QLatin1String("visible") || action == QLatin1String("copy")) && n->size() == 2)
        return Bound<HandleValueExport>(library, action == QLatin1String("visible") ? "dqLinkKonstObjVisible"
                                                                                     : "dqLinkKonstObjCopy")(
            handle, uint32_t(n->at(1)));
    if (action == QLatin1String("erase") && n->size() == 1) {
        // The library is asked first, and the delete action runs only when its answer is not zero.
        // That answer is returned either way.
        const int32_t allowed = Bound<HandleExport>(library, "dqLinkKonstObjDoErase")(handle);
        if (allowed)
            RunPrimitiveAction(QStringLiteral("delete"), {qint64(handle)});
        return allowed;
    }
    return CallWithNumbers(action, *n, library, journal);
}

void InstallElementViewSlots(HostTables& tables)
{
    // The index must stay equal to the number ViewToPlan writes to the journal.
    tables[dmconn::HostModelCallbacks][323] = model_slots::Slot(&ViewToPlan);
}

} // namespace domalsim
