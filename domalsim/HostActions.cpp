/*
 * Turns one JSON line into one call and records its outcome. HostActions::Run picks the branch by
 * the key the object carries, and the branch yields an optional number: a value, even 0, means the
 * call was made, and none means the name or arguments did not fit. Exports go through a table that
 * pairs each name with an adapter, which checks the JSON arguments before casting the raw function
 * pointer to its signature. Successful lines leave through Done, which writes the journal entry; a
 * refused line sets the error text and gets no entry there.
 */
#include "HostActions.h"

#include "Blob2DRecords.h"
#include "DmConnLibrary.h"
#include "HostTextCodec.h"
#include "ElementActions.h"
#include "HostViews.h"
#include "MacroCallbackActions.h"
#include "ProjectPasses.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace domalsim {

namespace {

using Arguments = QJsonArray;
// Runs an action with its arguments; its result, none when they do not fit.
using Action = std::function<std::optional<qint64>(void* function, const Arguments&)>;

// Int is the export's parameter list and Index the matching positions 0, 1, ..., so both packs
// expand together into one call. The cast is unchecked: the types named in the table must be the
// export's real signature, or the call passes its arguments wrongly.
template<class... Int, size_t... Index>
void CallWithInts(void* function, const Arguments& args, std::index_sequence<Index...>)
{
    // toInteger answers 0 for a number with a fraction, so 1.5 passes the number check but arrives
    // as 0. A value beyond 32 bits is narrowed by the Int cast.
    reinterpret_cast<void (*)(Int...)>(function)(Int(args.at(qsizetype(Index)).toInteger())...);
}

// An export that takes numbers only.
template<class... Int>
Action IntExport()
{
    return [](void* function, const Arguments& args) -> std::optional<qint64> {
        // The count must match exactly, because CallWithInts reads one argument per parameter
        // without checking again. With no parameters, only an empty list passes.
        if (!AreNumbers(args, int(sizeof...(Int))))
            return std::nullopt;
        CallWithInts<Int...>(function, args, std::index_sequence_for<Int...>());
        // The export returns nothing, so 0 stands for "called" and keeps it apart from the empty
        // optional.
        return 0;
    };
}

// An export that takes numbers only and answers one.
template<class... Int>
Action IntResultExport()
{
    return [](void* function, const Arguments& args) -> std::optional<qint64> {
        if (!AreNumbers(args, int(sizeof...(Int))))
            return std::nullopt;
        // The lambda is called at once, just to get Index as a pack; the export's 32-bit answer is
        // then widened to the optional's qint64. An answer of 0 is still a result, not a refusal.
        return [&]<size_t... Index>(std::index_sequence<Index...>) {
            return reinterpret_cast<int32_t (*)(Int...)>(function)(Int(args.at(qsizetype(Index)).toInteger())...);
        }(std::index_sequence_for<Int...>());
    };
}

// An export that takes a record, given in hex.
Action RecordExport()
{
    return [](void* function, const Arguments& args) -> std::optional<qint64> {
        if (args.size() != 1 || !args.at(0).isString())
            return std::nullopt;
        QByteArray record = QByteArray::fromHex(args.at(0).toString().toLatin1());
        // The export receives only a pointer and no length, so a short record is filled with zeros
        // up to 140 bytes: "0102" gives 2 bytes and 138 zeros. A longer record keeps its full
        // size.
        record.resize(std::max<qsizetype>(record.size(), 140), '\0');
        reinterpret_cast<void (*)(const void*)>(function)(record.constData());
        return 0;
    };
}

// The adapters by export name. The same name is used to look up the function in the library, so an
// export missing from this table can't be called through Run.
const std::map<std::string, Action>& Exports()
{
    static const std::map<std::string, Action> exports = {
        {"dqLinkNotifyNewProject", RecordExport()},
        {"dqLinkNotifyProjectSettingsChanged", RecordExport()},
        {"dqLinkNotifyCloseProject", IntExport<>()},
        {"dqLinkNotifyWallClippingsChange", IntExport<>()},
        {"dqLinkNotifyInputModeChanged", IntExport<int32_t>()},
        {"dqLinkNotifyModeChanged", IntExport<int32_t, int32_t>()},
        {"dqLinkNotifyUndoRedoDone", IntExport<int32_t>()},
        {"dqLinkExtViewsVisibilityChanged", IntExport<int32_t>()},
        {"dqLinkNotifyHandleChanged", IntExport<int32_t, uint32_t>()},
        {"dqLinkBMHandleWillBeDestoyed", IntExport<int32_t, int32_t>()},
        {"dqLinkGotOneClick", [](void* function, const Arguments& args) -> std::optional<qint64> {
             // This one needs its own adapter because the first two numbers travel together as a
             // float pair behind a pointer. The pair lives on the stack, so the pointer is good
             // only during the call.
             if (args.size() != 3 || !args.at(0).isDouble() || !args.at(1).isDouble() || !args.at(2).isDouble())
                 return std::nullopt;
             const float point[2] = {float(args.at(0).toDouble()), float(args.at(1).toDouble())};
             reinterpret_cast<void (*)(const float*, int32_t)>(function)(point, int32_t(args.at(2).toInteger()));
             return 0;
         }},
        {"dqLinkWMCommand", IntExport<int32_t, int32_t>()},
        {"dqLinkFTWLMoved", &RunElementMoving},
        // A host dialog with macro pages.
        {"dqLinkLoadDialog", IntResultExport<int32_t, int32_t, int32_t>()},
        {"dqLinkDlgActivateWnd", IntResultExport<int32_t, int32_t, int32_t, int32_t>()},
        {"dqLinkDlgAsStandard", IntExport<int32_t>()},
        {"dqLinkDlgChangedSubObject", IntResultExport<int32_t, int32_t>()},
        {"dqLinkDlgEnd", IntExport<int32_t, int32_t>()},
        {"dqLinkDlgHelp", IntResultExport<int32_t, int32_t>()},
        {"dqLinkWMMenuSelect", [](void* function, const Arguments& args) -> std::optional<qint64> {
             if (!AreNumbers(args, 3))
                 return std::nullopt;
             return reinterpret_cast<int32_t (*)(int32_t, int32_t, int32_t)>(function)(
                 int32_t(args.at(0).toInteger()), int32_t(args.at(1).toInteger()), int32_t(args.at(2).toInteger()));
         }},
        {"dqLinkOnIdle", [](void* function, const Arguments& args) -> std::optional<qint64> {
             if (!AreNumbers(args, 1))
                 return std::nullopt;
             return reinterpret_cast<int32_t (*)(int32_t)>(function)(int32_t(args.at(0).toInteger()));
         }},
    };
    return exports;
}

std::optional<qint64> RunCallback(const QString& name, const Arguments& args)
{
    // Each branch below requires the function pointer to be set as well as the arguments to fit. A
    // function the library has not handed over thus ends as none, like an unknown name.
    const LibraryStatusFunctions& status = StatusFunctions();
    // Encoded up front for the branches that pass text; the local keeps the bytes alive through
    // the call. For a numeric first argument toString gives an empty string, which progressPercent
    // doesn't use.
    const QByteArray text = args.isEmpty() ? QByteArray() : EncodeHostText(args.at(0).toString());
    if (name == QLatin1String("progressStart") && status.progressStart && args.size() == 2 && args.at(1).isDouble())
        return status.progressStart(text.constData(), int32_t(args.at(1).toInteger()));
    if (name == QLatin1String("progressStop") && status.progressStop && args.isEmpty()) {
        status.progressStop();
        return 0;
    }
    if (name == QLatin1String("progressSubTitle") && status.progressSubTitle && args.size() == 1)
        return status.progressSubTitle(text.constData());
    if (name == QLatin1String("progressPercent") && status.progressPercent && AreNumbers(args, 1))
        return status.progressPercent(int32_t(args.at(0).toInteger()));
    if (name == QLatin1String("statusLine") && status.statusLine && args.size() == 1)
        return status.statusLine(text.constData());
    return std::nullopt;
}

} // namespace

namespace {

// The library converts a blob through the blob module; the flattened
// polygons are journaled as the module's answer: [counts..., x, y, ...].
qint64 ConvertBlob(const DmConnLibrary& library, SlotJournal& journal, const QByteArray& blob)
{
    using Convert = int32_t (*)(const void*, const void*, int32_t*, int32_t*, dmconn::BlobPoint**, uint16_t**);
    using Free = int32_t (*)(dmconn::BlobPoint**, uint16_t**);
    const auto convert = reinterpret_cast<Convert>(library.Export("dqLinkConvert2DBlobToPols"));
    const auto release = reinterpret_cast<Free>(library.Export("dqLinkFree2DPols"));
    // Both functions are needed, since what the conversion allocates is given back through the
    // second. Without them the result is 0 and no module answer is journaled.
    if (!convert || !release)
        return 0;
    const uint32_t length = uint32_t(blob.size());
    int32_t total = 0;
    int32_t polygons = 0;
    dmconn::BlobPoint* points = nullptr;
    uint16_t* counts = nullptr;
    const int32_t converted = convert(blob.constData(), &length, &total, &polygons, &points, &counts);
    QJsonArray answer;
    // The counts come first, then the coordinates of all points in one run. Polygons of 3 and 4
    // points, with total 7, give 2 counts and 14 coordinates, 16 numbers in all. A failed
    // conversion leaves the answer empty.
    for (int32_t i = 0; converted && i < polygons; ++i)
        answer.append(counts[i]);
    for (int32_t i = 0; converted && i < total; ++i)
        answer << double(points[i].x) << double(points[i].y);
    // Runs after the points and counts are copied into the answer, as the arrays must not be read
    // afterwards. It is also called when the conversion failed.
    release(&points, &counts);
    journal.Module("Proxy2D", "dqLinkConvert2DBlobToPols", answer, converted ? total : 0);
    return converted ? total : 0;
}

} // namespace

// Integers and fractions both count as numbers here, while strings, booleans and null do not.
bool AreNumbers(const QJsonArray& args, int count)
{
    if (args.size() != count)
        return false;
    for (const QJsonValue& value : args) {
        if (!value.isDouble())
            return false;
    }
    return true;
}

bool HostActions::Run(const QByteArray& line, QString* error)
{
    // Text that is not a JSON object becomes an empty object, matches no key, and falls through to
    // the callback branch with an empty name, where it is refused.
    const QJsonObject action = QJsonDocument::fromJson(line).object();
    const QJsonArray args = action.value(QLatin1String("args")).toArray();
    std::optional<qint64> result;
    QString name;
    if (action.contains(QLatin1String("export"))) {
        name = action.value(QLatin1String("export")).toString();
        const auto found = Exports().find(name.toStdString());
        // The library is asked only for names in the table. A listed name the library does not
        // export leaves function null, so the line is refused instead of calling through null.
        void* function = found != Exports().end() ? m_library.Export(name.toLatin1().constData()) : nullptr;
        if (function)
            result = found->second(function, args);
    } else if (const std::optional<qint64> called = RunMacroCallback(action, m_library, &name)) {
        // A button's, how tool's or panel's callback, or the dialog callback set.
        return Done(name, args, *called);
    } else if (const std::optional<qint64> passed = RunProjectPass(action, m_library, m_journal)) {
        // A project save or load; its chunk writes are journaled on their own.
        return Done(action.keys().constFirst(), args, *passed);
    } else if (action.contains(QLatin1String("blob"))) {
        // The host shows a 2D substitute: its blob (hex) converted by the library.
        name = QStringLiteral("blob");
        // The conversion answers a plain number, so a blob line is never refused: a failed
        // conversion is journaled with result 0.
        result = ConvertBlob(m_library, m_journal,
                             QByteArray::fromHex(action.value(QLatin1String("blob")).toString().toLatin1()));
    } else if (action.contains(QLatin1String("primitive"))) {
        name = action.value(QLatin1String("primitive")).toString();
        result = RunPrimitiveAction(name, args);
    } else if (action.contains(QLatin1String("element"))) {
        name = action.value(QLatin1String("element")).toString();
        result = RunElementAction(name, args, m_library, m_journal);
    } else if (action.contains(QLatin1String("paint"))) {
        name = action.value(QLatin1String("paint")).toString();
        result = RunPaintAction(name, args, m_library);
    } else if (action.contains(QLatin1String("view"))) {
        name = action.value(QLatin1String("view")).toString();
        result = RunViewNotice(name, args);
    } else if (action.contains(QLatin1String("roof"))) {
        name = action.value(QLatin1String("roof")).toString();
        result = RunRoofAction(name, args);
    } else if (action.contains(QLatin1String("object3d"))) {
        name = action.value(QLatin1String("object3d")).toString();
        result = RunWorldEvent(name, args);
    } else if (action.contains(QLatin1String("delete")) && action.value(QLatin1String("delete")).isDouble()) {
        // The user deletes an object in the host.
        name = QStringLiteral("delete");
        // The handle stands under "delete" itself and not in "args", so it is put into the journal
        // entry as the argument list. A "delete" that is not a number does not reach this branch.
        const int32_t handle = action.value(QLatin1String("delete")).toInt();
        result = DeleteModelObject(handle);
        return Done(name, {handle}, *result);
    } else {
        name = action.value(QLatin1String("callback")).toString();
        result = RunCallback(name, args);
    }
    // error is written only on this path, so the caller must pass a valid pointer.
    if (!result) {
        *error = QStringLiteral("cannot run %1").arg(QString::fromUtf8(line.trimmed()));
        return false;
    }
    return Done(name, args, *result);
}

// Answers true in every case so that Run can journal and return in one statement.
bool HostActions::Done(const QString& name, const QJsonArray& args, qint64 result)
{
    m_journal.Action(name, args, result);
    return true;
}

} // namespace domalsim
