/*
 * Fills one process-wide interaction model from the "interaction" object of a JSON fixture and
 * hands it out by reference. Reading is lenient: only a file that can't be opened fails, while
 * missing or mistyped values become zeros, empty lists or the given default. Callers get the live
 * model, so what they change is seen by later callers.
 */
#include "HostInteraction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace domalsim {

namespace {

// The undo switch and the next undo and cursor numbers are not read from the fixture; they start
// from the defaults in the struct.
HostInteractionModel g_interaction;

// A record of the fixture in hex, kept at its size.
QByteArray Record(const QJsonValue& value, qsizetype size)
{
    QByteArray bytes = QByteArray::fromHex(value.toString().toLatin1());
    // Pads with zeros or cuts, so the size holds whatever the fixture says: 10 bytes given for 72
    // get 62 zeros, and a missing value gives 72 zeros.
    bytes.resize(size, '\0');
    return bytes;
}

HostViewpoint ReadViewpoint(const QJsonObject& entry)
{
    HostViewpoint viewpoint{entry.value(QLatin1String("description")).toString(), {}};
    const QJsonArray vrp = entry.value(QLatin1String("vrp")).toArray();
    const QJsonArray eye = entry.value(QLatin1String("eye")).toArray();
    for (qsizetype i = 0; i < 3; ++i) {
        // The seven floats are laid out as vrp in 0 to 2, eye in 3 to 5 and the tangent in 6. A
        // coordinate missing from a short array reads as 0.
        viewpoint.geometry[std::size_t(i)] = float(vrp.at(i).toDouble());
        viewpoint.geometry[std::size_t(i) + 3] = float(eye.at(i).toDouble());
    }
    viewpoint.geometry[6] = float(entry.value(QLatin1String("tanViewAngleHalf")).toDouble());
    return viewpoint;
}

} // namespace

bool ReadHostInteractionFile(const QString& fixture, QString* error)
{
    QFile file(fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fixture);
        return false;
    }
    // Without an "interaction" object root is empty, and the read still succeeds.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("interaction")).toObject();
    HostInteractionModel& model = g_interaction;
    model.inputMode = root.value(QLatin1String("inputMode")).toInt();
    model.subMode = root.value(QLatin1String("subMode")).toInt();
    // The lists are appended to, whereas the single values are overwritten.
    for (const QJsonValue& mode : root.value(QLatin1String("subModes")).toArray())
        model.subModes.append(mode.toInt());
    const QJsonObject placing = root.value(QLatin1String("placing")).toObject();
    model.placed = placing.value(QLatin1String("placed")).toBool();
    const QJsonArray point = placing.value(QLatin1String("point")).toArray();
    // The order is x, y, scale, angle. A missing scale means 1, the others fall back to 0.
    model.placing = {float(point.at(0).toDouble()), float(point.at(1).toDouble()),
                     float(placing.value(QLatin1String("scale")).toDouble(1.0)),
                     float(placing.value(QLatin1String("angle")).toDouble())};
    for (const QJsonValue& value : root.value(QLatin1String("typeCodes")).toArray()) {
        const QJsonObject entry = value.toObject();
        // Keyed by the pair, so db 4 with item 17 finds code 321; if a pair is repeated, the last
        // entry wins.
        model.typeCodes[{entry.value(QLatin1String("db")).toInt(), entry.value(QLatin1String("item")).toInt()}] =
            entry.value(QLatin1String("code")).toInt();
    }
    for (const QJsonValue& handle : root.value(QLatin1String("selection")).toArray())
        model.selection.append(handle.toInt());
    model.activeView = root.value(QLatin1String("activeView")).toInt();
    const QJsonObject external = root.value(QLatin1String("externalViews")).toObject();
    model.availableExternalViews = external.value(QLatin1String("available")).toInt();
    model.visibleExternalViews = external.value(QLatin1String("visible")).toInt();
    for (const QJsonValue& viewing : root.value(QLatin1String("viewings")).toArray())
        model.viewings.append(ReadViewpoint(viewing.toObject()));
    model.constructionSnap = Record(root.value(QLatin1String("constructionSnap")), 72);
    model.designSnap = Record(root.value(QLatin1String("designSnap")), 48);
    return true;
}

HostInteractionModel& CurrentHostInteraction() { return g_interaction; }

} // namespace domalsim
