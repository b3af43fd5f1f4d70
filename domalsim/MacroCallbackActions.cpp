/*
 * Turns one JSON action into a direct call of a function pointer the library gave the host, or
 * hands the library a set of dialog functions to call back. RunMacroCallback picks the runner by
 * the action's key; the runner finds the descriptor by handle, then the callback by name in a
 * table whose entries check the arguments before they call. An unknown handle or name, or
 * arguments that do not fit, ends as no result. Activations share the handle of the running how
 * tool, and the dialog functions share one map of values.
 */
#include "MacroCallbackActions.h"

#include "DmConnLibrary.h"
#include "HostActions.h"
#include "SimButtonSlots.h"
#include "SimHost.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"

#include "DialogPages.h"

#include <QJsonArray>
#include <QMap>

#include <functional>
#include <map>
#include <string>

namespace domalsim {

namespace {

using Arguments = QJsonArray;
using Callback = std::function<std::optional<qint64>(int32_t handle, const Arguments&)>;

// A missing index or a number with a fraction gives 0. A value above the int32 range wraps:
// 2147483648 becomes -2147483648.
int32_t Int(const Arguments& args, int index) { return int32_t(args.at(index).toInteger()); }
float Float(const Arguments& args, int index) { return float(args.at(index).toDouble()); }

// A callback with a fixed number of arguments.
Callback Taking(int count, std::function<qint64(int32_t, const Arguments&)> call)
{
    // Count and call are captured by value because the returned callback outlives this function's
    // parameters.
    return [count, call](int32_t handle, const Arguments& args) -> std::optional<qint64> {
        // The check comes before the call, so the wrapped functions can index their arguments
        // without looking at the count again.
        if (!AreNumbers(args, count))
            return std::nullopt;
        return call(handle, args);
    };
}

std::optional<qint64> RunButton(const QString& callback, int32_t handle, const Arguments& args)
{
    const dmconn::HostButtonDescriptor* button = DefinedButton(handle);
    if (!button)
        return std::nullopt;
    // The table is static and serves every button, so it holds makers that take the button rather
    // than finished callbacks. Callbacks bound here would stay with the button of the first call.
    static const std::map<std::string, std::function<Callback(const dmconn::HostButtonDescriptor&)>> callbacks = {
        {"refresh", [](const auto& b) { return Taking(0, [&b](int32_t h, const Arguments&) { b.stateRefresh(h); return 0; }); }},
        {"click", [](const auto& b) {
             // The flags are cast from the 64-bit number straight to unsigned, so 2147483648
             // arrives as 0x80000000. The result 0 only says that the call was made.
             return Taking(2, [&b](int32_t h, const Arguments& a) { b.click(h, Int(a, 0), uint32_t(a.at(1).toInteger())); return 0; });
         }},
        {"rightClick", [](const auto& b) { return Taking(0, [&b](int32_t h, const Arguments&) { b.rightClick(h); return 0; }); }},
        {"help", [](const auto& b) { return Taking(1, [&b](int32_t h, const Arguments& a) { b.help(h, Int(a, 0)); return 0; }); }},
    };
    const auto found = callbacks.find(callback.toStdString());
    // The maker's callback refers to the descriptor by reference, which holds because it is run at
    // once and then dropped.
    return found != callbacks.end() ? found->second(*button)(handle, args) : std::nullopt;
}

// The host runs one how tool at a time: the one whose activation came last,
// 0 for none.
int32_t g_runningHowTool = 0;

// A tool started ends the running one first, as the host's tool bar does
// (also when the same tool starts again): the library then forgets the
// mouse, and the started tool hears the mouse at any point again.
void Activate(const dmconn::HowToolCallbacks& callbacks, int32_t handle, int32_t active)
{
    // With 800 running, starting 801 calls 800 with 0 first and then 801 with 1. A running handle
    // that no longer has a descriptor is passed over.
    if (active != 0 && g_runningHowTool != 0) {
        if (const dmconn::HostHowToolDescriptor* running = DefinedHowTool(g_runningHowTool))
            running->callbacks.activation(g_runningHowTool, 0);
    }
    // Ending a tool clears the running handle only if it is that tool's own: with 801 running, a 0
    // for tool 800 still reaches 800 but leaves 801 as the running one.
    if (active != 0)
        g_runningHowTool = handle;
    else if (g_runningHowTool == handle)
        g_runningHowTool = 0;
    callbacks.activation(handle, active);
}

std::optional<qint64> RunHowTool(const QString& callback, int32_t handle, const Arguments& args)
{
    const dmconn::HostHowToolDescriptor* how = DefinedHowTool(handle);
    if (!how)
        return std::nullopt;
    const dmconn::HowToolCallbacks& c = how->callbacks;
    // Two neighbouring arguments as a point. The array is a temporary at each use, so its data
    // pointer is good only until the callback returns.
    const auto point = [](const Arguments& a, int at) { return std::array<float, 2>{Float(a, at), Float(a, at + 1)}; };
    // Unlike the button table this one is built anew for each call, since its lambdas refer to
    // this call's descriptor. Making it static would leave them with dangling references.
    const std::map<std::string, Callback> callbacks = {
        {"aborted", Taking(0, [&](int32_t h, const Arguments&) { c.aborted(h); return 0; })},
        {"finished", Taking(0, [&](int32_t h, const Arguments&) { c.finished(h); return 0; })},
        {"status", Taking(3, [&](int32_t h, const Arguments& a) {
             // The status text is optional in the library's set; without it the action still
             // counts as done and gives 0.
             if (c.statusText)
                 c.statusText(h, Int(a, 0), point(a, 1).data());
             return 0;
         })},
        {"move", Taking(3, [&](int32_t h, const Arguments& a) { return c.mouseMove(h, Int(a, 0), point(a, 1).data()); })},
        {"endFeedback", Taking(0, [&](int32_t h, const Arguments&) { c.endFeedback(h); return 0; })},
        {"input", Taking(8, [&](int32_t h, const Arguments& a) {
             // Arguments 0 to 3 are two points, 4 to 7 integers. The 0 before the last one is set
             // here and cannot be chosen by the action.
             return c.input(h, point(a, 0).data(), point(a, 2).data(), Int(a, 4), Int(a, 5), Int(a, 6), 0, Int(a, 7));
         })},
        {"snap", Taking(4, [&](int32_t h, const Arguments& a) {
             // A tool without a snap function answers 0, as if it had been called and returned 0.
             return c.snap ? c.snap(h, Int(a, 0), point(a, 1).data(), Float(a, 3)) : 0;
         })},
        {"feedback", Taking(3, [&](int32_t h, const Arguments& a) {
             // The canvas travels as an integer that holds its address, so what the library draws
             // through it reaches the host's one feedback canvas.
             c.feedback(h, Int(a, 0), point(a, 1).data(), reinterpret_cast<intptr_t>(&FeedbackCanvas()));
             return 0;
         })},
        {"value", Taking(0, [&](int32_t h, const Arguments&) { return c.valueQuery(h); })},
        {"activation", Taking(1, [&](int32_t h, const Arguments& a) { Activate(c, h, Int(a, 0)); return 0; })},
        {"toggle", Taking(1, [&](int32_t h, const Arguments& a) { c.variantToggle(h, Int(a, 0)); return 0; })},
        {"cursor", Taking(0, [&](int32_t h, const Arguments&) { return c.setCursor(h); })},
        {"rightClick", Taking(0, [&](int32_t h, const Arguments&) { how->rightClick(h); return 0; })},
        {"help", Taking(0, [&](int32_t h, const Arguments&) { how->help(h); return 0; })},
    };
    const auto found = callbacks.find(callback.toStdString());
    return found != callbacks.end() ? found->second(handle, args) : std::nullopt;
}

std::optional<qint64> RunPanel(const QString& callback, int32_t handle, const Arguments& args)
{
    const dmconn::UserPanelCallbacks* panel = PanelCallbacks(handle);
    if (!panel)
        return std::nullopt;
    const std::map<std::string, Callback> callbacks = {
        {"enabled", Taking(0, [&](int32_t h, const Arguments&) { return panel->enabled(h); })},
        {"adjustSize", Taking(2, [&](int32_t h, const Arguments& a) {
             // The library changes the size in place, so it gets the addresses of local copies and
             // the action's own arguments stay as they were.
             int32_t width = Int(a, 0);
             int32_t height = Int(a, 1);
             const int32_t answer = panel->adjustSize(h, &width, &height);
             // The action's result has room for one number only, the answer. The size is journaled
             // after the call, so it is the one the library left.
             SimHost::Current().Journal().Action(QStringLiteral("panelSize"), {width, height}, answer);
             return answer;
         })},
        {"position", Taking(0, [&](int32_t h, const Arguments&) { panel->positionChanged(h); return 0; })},
        {"rightClick", Taking(0, [&](int32_t h, const Arguments&) { panel->rightClicked(h); return 0; })},
        {"help", Taking(0, [&](int32_t h, const Arguments&) { panel->help(h); return 0; })},
    };
    const auto found = callbacks.find(callback.toStdString());
    return found != callbacks.end() ? found->second(handle, args) : std::nullopt;
}

// The stand-in's dialog callback set.
QMap<std::pair<int32_t, int32_t>, QByteArray> g_dialogValues;

void JournalDialog(int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot("DialogCallbacks", slot, arguments, result);
}

void AttachPage(int32_t token, int32_t window, int32_t icon, int32_t active, int32_t exclusive)
{
    JournalDialog(0, {token, window, icon, active, exclusive}, 0);
}

int32_t SetDialogValue(int32_t token, int32_t subObject, int32_t dataId, const dmconn::DialogValueRecord* record)
{
    const QByteArray bytes(reinterpret_cast<const char*>(record), sizeof(*record));
    // A text is kept by value: its pointer is the library's for this call only.
    QByteArray kept = bytes;
    // The text follows the fixed bytes of the record in the same array, with a null text kept as
    // an empty one. GetDialogValue splits the two at the record's size.
    if (record->type == 3)
        kept.append(record->value.text ? record->value.text : "");
    // The token is not part of the key: a value set under one token is read back under any other,
    // and setting it again replaces it.
    g_dialogValues[{subObject, dataId}] = kept;
    QByteArray journaled = bytes;
    // The eight bytes at offset 8 hold the text pointer, which can differ from run to run. Zeroed,
    // they leave the journal line comparable.
    if (record->type == 3)
        std::memset(journaled.data() + 8, 0, 8);
    JournalDialog(1, {token, subObject, dataId, QString::fromLatin1(journaled.toHex())}, 1);
    return 1;
}

int32_t GetDialogValue(int32_t token, int32_t subObject, int32_t dataId, dmconn::DialogValueRecord* record)
{
    // Owns the text handed out below. It is static so that the pointer outlives the call; the next
    // text read replaces it.
    static QByteArray text;
    *record = dmconn::DialogValueRecord{0, 1, {}};
    const auto found = g_dialogValues.constFind({subObject, dataId});
    if (found != g_dialogValues.constEnd()) {
        // This also brings back the old text pointer, which was good only during the set call, so
        // a text must get a new one below.
        std::memcpy(record, found->constData(), sizeof(*record));
        if (record->type == 3) {
            text = found->mid(sizeof(*record));
            record->value.text = text.constData();
        }
    }
    JournalDialog(2, {token, subObject, dataId}, 1);
    return 1;
}

// Nothing is closed here; the request is journaled and answered with 1.
int32_t CloseDialog(int32_t token, int32_t ok)
{
    JournalDialog(3, {token, ok}, 1);
    return 1;
}

int32_t EnableRecalculation(int32_t token, int32_t enabled)
{
    JournalDialog(4, {token, enabled}, 1);
    return 1;
}

// The position is the contract: the library calls by index, and each function journals that same
// index as its slot number, from 0 for AttachPage to 4 for EnableRecalculation.
const dmconn::HostFunction kDialogSet[] = {
    reinterpret_cast<dmconn::HostFunction>(&AttachPage), reinterpret_cast<dmconn::HostFunction>(&SetDialogValue),
    reinterpret_cast<dmconn::HostFunction>(&GetDialogValue), reinterpret_cast<dmconn::HostFunction>(&CloseDialog),
    reinterpret_cast<dmconn::HostFunction>(&EnableRecalculation)};

std::optional<qint64> RegisterDialogSet(const Arguments& args, DmConnLibrary& library)
{
    void* add = library.Export("dqLinkAddDialogCallbacks");
    if (!AreNumbers(args, 2) || !add)
        return std::nullopt;
    // The export comes as a bare address, so the signature in this cast must match the library's.
    // The set is a constant of the whole program, so its address stays good after the
    // registration.
    return reinterpret_cast<int32_t (*)(int32_t, int32_t, dmconn::DialogCallbackSet)>(add)(Int(args, 0), Int(args, 1),
                                                                                         kDialogSet);
}

} // namespace

std::optional<qint64> RunMacroCallback(const QJsonObject& action, DmConnLibrary& library, QString* name)
{
    const Arguments args = action.value(QLatin1String("args")).toArray();
    const QString callback = action.value(QLatin1String("callback")).toString();
    // The kinds are tried in this order and the first key with a number decides. A handle written
    // as text does not match.
    for (const auto& [kind, run] : {std::pair{QLatin1String("button"), &RunButton},
                                    std::pair{QLatin1String("how"), &RunHowTool},
                                    std::pair{QLatin1String("panel"), &RunPanel}}) {
        if (action.value(kind).isDouble()) {
            *name = kind + u' ' + callback;
            // The name, such as "button click", is set before the run, so the caller has it even
            // when the run gives no result.
            return run(callback, action.value(kind).toInt(), args);
        }
    }
    if (action.value(QLatin1String("dialogs")).isArray()) {
        *name = QStringLiteral("dialogs");
        return RegisterDialogSet(action.value(QLatin1String("dialogs")).toArray(), library);
    }
    return std::nullopt;
}

} // namespace domalsim
