/*
 * Fills one process-wide model of the host's services from the "services" object of a fixture.
 * ReadHostServicesFile walks the JSON section by section and falls back to a default where a key
 * is missing, and ReadFoilFile turns each foil drawing into line and label records.
 * CurrentHostServices hands out that same model by mutable reference, so until the fixture is read
 * its callers see just the initial values.
 */
#include "HostServices.h"
#include "HostTextCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace domalsim {

namespace {

HostServicesModel g_services;

QString StringOf(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

HostFoilFile ReadFoilFile(const QJsonObject& o)
{
    HostFoilFile file;
    for (const QJsonValue& value : o.value(QLatin1String("coordinates")).toArray())
        file.coordinates.push_back(float(value.toDouble()));
    for (const QJsonValue& value : o.value(QLatin1String("indexes")).toArray())
        file.indexes.push_back(value.toInt());
    for (const QJsonValue& value : o.value(QLatin1String("lines")).toArray()) {
        const QJsonArray line = value.toArray();
        // The fixture gives [first, last, colour], but the record keeps colour in its fourth
        // member, with zeros around it. toInteger reads 64 bits, so a colour such as 4278190080
        // (0xFF000000) survives, where toInt would give 0.
        file.lines.push_back({line.at(0).toInt(), line.at(1).toInt(), 0, uint32_t(line.at(2).toInteger()), 0});
    }
    for (const QJsonValue& value : o.value(QLatin1String("labels")).toArray()) {
        const QJsonObject entry = value.toObject();
        dmconn::FoilLabelRecord label{};
        const QByteArray text = EncodeHostText(StringOf(entry, "text"));
        // At most sizeof label.text - 1 bytes are copied into the zeroed record, so a longer text
        // is cut and still ends in a zero byte.
        std::memcpy(label.text, text.constData(), std::min<std::size_t>(std::size_t(text.size()), sizeof label.text - 1));
        label.left = float(entry.value(QLatin1String("left")).toDouble());
        label.top = float(entry.value(QLatin1String("top")).toDouble());
        label.width = float(entry.value(QLatin1String("width")).toDouble());
        label.height = float(entry.value(QLatin1String("height")).toDouble());
        label.colour = uint32_t(entry.value(QLatin1String("colour")).toInteger());
        file.labels.push_back(label);
    }
    return file;
}

} // namespace

HostServicesModel& CurrentHostServices() { return g_services; }

bool ReadHostServicesFile(const QString& fixture, QString* error)
{
    QFile file(fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fixture);
        return false;
    }
    // Text that doesn't parse gives an empty object here, so the sections below take their
    // defaults; an error is reported just for a file that can't be opened.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("services")).toObject();
    HostServicesModel& model = g_services;
    const QJsonObject configuration = root.value(QLatin1String("databaseConfiguration")).toObject();
    // A missing or empty databaseConfiguration means the host isn't a database edition.
    model.databaseEdition = !configuration.isEmpty();
    model.registryKey = StringOf(configuration, "registryKey");
    model.databaseLibrary = StringOf(configuration, "library");
    for (const QJsonValue& value : root.value(QLatin1String("databases")).toArray()) {
        const QJsonObject entry = value.toObject();
        model.databases.append({entry.value(QLatin1String("id")).toInt(), entry.value(QLatin1String("active")).toBool(),
                                StringOf(entry, "physical"), StringOf(entry, "logical")});
    }
    for (const QJsonValue& value : root.value(QLatin1String("materialCategories")).toArray()) {
        const QJsonObject entry = value.toObject();
        // Standard falls back to -1, not 0, so a category without one stays distinct from standard
        // 0.
        HostMaterialCategory category{StringOf(entry, "name"), entry.value(QLatin1String("standard")).toInt(-1), {}};
        for (const QJsonValue& material : entry.value(QLatin1String("materials")).toArray())
            category.materials.append({material[QLatin1String("id")].toInt(), material[QLatin1String("name")].toString()});
        model.materialCategories.append(category);
    }
    const QJsonObject dialogs = root.value(QLatin1String("fileDialogs")).toObject();
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it)
        model.fileDialogs[it.key()] = it.value().toString();
    model.exportAnswer = root.value(QLatin1String("exportAnswer")).toInt();
    model.light = float(root.value(QLatin1String("light")).toDouble(1.0));
    const QJsonObject compass = root.value(QLatin1String("compass")).toObject();
    const char* const compassKeys[] = {"phi", "x", "y", "radius"};
    // The fallback is the value already in the model, so a compass without "radius" keeps 1 and
    // doesn't drop to 0.
    for (int i = 0; i < 4; ++i)
        model.compass[i] = float(compass.value(QLatin1String(compassKeys[i])).toDouble(model.compass[i]));
    const QJsonObject foil = root.value(QLatin1String("foil")).toObject();
    model.foilDialogChoice = StringOf(foil, "dialogChoice");
    const QJsonObject files = foil.value(QLatin1String("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it)
        model.foilFiles[it.key()] = ReadFoilFile(it.value().toObject());
    return true;
}

} // namespace domalsim
