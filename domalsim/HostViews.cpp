/*
 * Loads the views, settings, persons, annotations and cuts of the host from a fixture into one
 * process-wide model, and plays the host's part in sending view notices. ReadHostViewsFile fills
 * the model from the top level of the JSON, decoding records from hex and encoding texts as host
 * bytes. CurrentHostViews shares that model by mutable reference, and the notice registrations
 * kept in it are what RunViewNotice goes through. Most sections are keyed by handle, size or name,
 * so a later entry with the same key replaces the earlier one.
 */
#include "HostViews.h"
#include "HostTextCodec.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace domalsim {

namespace {

HostViewsModel g_views;

// "0a1B" becomes the two bytes 0A 1B. Characters that aren't hex digits are skipped, and a missing
// value gives an empty record.
QByteArray Hex(const QJsonValue& value) { return QByteArray::fromHex(value.toString().toLatin1()); }

// N comes from the target array itself. A shorter JSON array leaves the remaining floats as they
// were, and surplus numbers are ignored.
template<std::size_t N>
void Floats(const QJsonValue& value, float (&target)[N])
{
    const QJsonArray array = value.toArray();
    for (std::size_t i = 0; i < N && i < std::size_t(array.size()); ++i)
        target[i] = float(array.at(int(i)).toDouble());
}

HostView ReadView(const QJsonObject& entry)
{
    // A missing key reads as 0, the handle included.
    const auto number = [&entry](const char* key) { return int32_t(entry.value(QLatin1String(key)).toInt()); };
    HostView view;
    view.handle = number("handle");
    // These lists fill the records by position, so the keys must stay in the order of the record's
    // members.
    view.record = {number("type"), number("subType"), number("mode"), number("timeOfDay"), number("cut")};
    view.state = {number("active"), number("walking"), number("zooming"), number("captionWindow"), number("viewWindow"),
                  number("viewer")};
    view.story = number("story");
    Floats(entry.value(QLatin1String("eye")), view.viewing.eye);
    Floats(entry.value(QLatin1String("vrp")), view.viewing.vrp);
    return view;
}

// Shared by dimensions, guides and labelings. An entry without "text" simply gets an empty one.
void ReadAnnotations(const QJsonArray& entries, QMap<int32_t, HostAnnotation>& annotations)
{
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        annotations[entry.value(QLatin1String("handle")).toInt()] = {
            entry.value(QLatin1String("story")).toInt(), Hex(entry.value(QLatin1String("record"))),
            EncodeHostText(entry.value(QLatin1String("text")).toString())};
    }
}

} // namespace

// Returns the first view with the handle, or null. The pointer leads into the views list, so it
// must not be kept across a change to that list.
HostView* HostViewsModel::FindView(int32_t handle)
{
    for (HostView& view : views) {
        if (view.handle == handle)
            return &view;
    }
    return nullptr;
}

HostViewsModel& CurrentHostViews() { return g_views; }

bool ReadHostViewsFile(const QString& fixture, QString* error)
{
    QFile file(fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fixture);
        return false;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    HostViewsModel& model = g_views;
    for (const QJsonValue& view : root.value(QLatin1String("views")).toArray())
        model.views.append(ReadView(view.toObject()));
    const QJsonObject settings = root.value(QLatin1String("settings")).toObject();
    // Each pair ties a fixture key to the read slot its record is stored under. A key the fixture
    // lacks still gets an entry, with empty bytes.
    const std::pair<const char*, int> records[] = {{"print", 0}, {"savePicture", 2}, {"zoom", 4}, {"walk", 6},
                                                   {"dayLight", 14}};
    for (const auto& [key, slot] : records)
        model.settings[slot] = Hex(settings.value(QLatin1String(key)));
    model.dayLightFails = settings.value(QLatin1String("dayLightFails")).toBool();
    for (const QJsonValue& value : root.value(QLatin1String("paperSizes")).toArray()) {
        const QJsonObject entry = value.toObject();
        model.paperSizes[entry.value(QLatin1String("size")).toInt()] = {
            float(entry.value(QLatin1String("width")).toDouble()), float(entry.value(QLatin1String("height")).toDouble())};
    }
    for (const QJsonValue& value : root.value(QLatin1String("previews")).toArray()) {
        const QJsonObject entry = value.toObject();
        model.previews[entry.value(QLatin1String("file")).toString()] = {
            Hex(entry.value(QLatin1String("construction"))), Hex(entry.value(QLatin1String("design"))),
            EncodeHostText(entry.value(QLatin1String("description")).toString())};
    }
    for (const QJsonValue& value : root.value(QLatin1String("persons")).toArray()) {
        const QJsonObject entry = value.toObject();
        QList<QByteArray> texts;
        for (const QJsonValue& text : entry.value(QLatin1String("texts")).toArray())
            texts.append(EncodeHostText(text.toString()));
        // Brings the list to nine texts whatever the fixture gives: one name is followed by eight
        // empty texts, and a tenth text is dropped.
        texts.resize(9);
        model.persons[{entry.value(QLatin1String("which")).toInt(), entry.value(QLatin1String("defaults")).toBool()}] =
            texts;
    }
    const QJsonObject areas = root.value(QLatin1String("areaSettings")).toObject();
    // Index 0 holds the current settings and index 1 the defaults.
    model.areaSettings = {Hex(areas.value(QLatin1String("current"))), Hex(areas.value(QLatin1String("defaults")))};
    for (const QJsonValue& value : root.value(QLatin1String("backgrounds")).toArray()) {
        const QJsonObject entry = value.toObject();
        // The key's second half means "defaults", the reverse of the fixture's "current". So day
        // true with current true is stored under (true, false), and an entry without "current"
        // counts as a default.
        model.backgrounds[{entry.value(QLatin1String("day")).toBool(), !entry.value(QLatin1String("current")).toBool()}] =
            Hex(entry.value(QLatin1String("record")));
    }
    // The lists use plural keys and the defaults singular ones. The position in both arrays is the
    // annotation kind, so the two must keep the same order.
    const char* const kinds[3] = {"dimensions", "guides", "labelings"};
    const char* const defaults[3] = {"dimension", "guide", "labeling"};
    const QJsonObject annotationDefaults = root.value(QLatin1String("annotationDefaults")).toObject();
    for (int kind = 0; kind < 3; ++kind) {
        ReadAnnotations(root.value(QLatin1String(kinds[kind])).toArray(), model.annotations[kind]);
        model.annotationDefaults[kind] = Hex(annotationDefaults.value(QLatin1String(defaults[kind])));
    }
    for (const QJsonValue& value : root.value(QLatin1String("cuts")).toArray()) {
        const QJsonObject entry = value.toObject();
        HostCut cut;
        cut.story = entry.value(QLatin1String("story")).toInt();
        const QJsonArray line = entry.value(QLatin1String("line")).toArray();
        // Coordinates missing from a short line stay 0.
        for (int i = 0; i < 4 && i < line.size(); ++i)
            cut.line[std::size_t(i)] = float(line.at(i).toDouble());
        model.cuts[entry.value(QLatin1String("handle")).toInt()] = cut;
    }
    for (const QJsonValue& value : root.value(QLatin1String("cutViews")).toArray()) {
        const QJsonObject entry = value.toObject();
        model.cutViews[entry.value(QLatin1String("handle")).toInt()] = {entry.value(QLatin1String("cut")).toInt(),
                                                                        entry.value(QLatin1String("viewer")).toInt()};
    }
    return true;
}

// The notice record is the host's: only the kind at byte 64 is the library's to read.
std::optional<qint64> RunViewNotice(const QString& action, const QJsonArray& args)
{
    // No value means the action isn't a notice with two arguments; 0 means it was one but nobody
    // was registered for it.
    if (action != QLatin1String("notice") || args.size() != 2)
        return std::nullopt;
    const int32_t view = args.at(0).toInt();
    const int32_t kind = args.at(1).toInt();
    // The record is zero except for the kind. It lives on the stack and is shared by the callbacks
    // of one notice, so its pointer is good only while they run.
    std::array<char, 72> record{};
    std::memcpy(record.data() + dmconn::kViewNoticeKindOffset, &kind, sizeof kind);
    qint64 called = 0;
    // The registrations may change while a client hears of the notice.
    const QList<HostViewsModel::NoticeRegistration> registrations = g_views.noticeRegistrations;
    for (const HostViewsModel::NoticeRegistration& registration : registrations) {
        // The kind must match exactly, while a registration for view 0 hears of every view. For
        // view 700 and kind 3, registrations (0, 3) and (700, 3) are called and (701, 3) and (700,
        // 4) are not, so the result is 2.
        if (registration.kind != kind || (registration.view != 0 && registration.view != view))
            continue;
        registration.notify(registration.context, view, record.data());
        ++called;
    }
    return called;
}

} // namespace domalsim
