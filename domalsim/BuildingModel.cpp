#include "BuildingModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace domalsim {

namespace {

QPointF Point(const QJsonValue& value)
{
    const QJsonArray xy = value.toArray();
    return {xy.at(0).toDouble(), xy.at(1).toDouble()};
}

int32_t Handle(const QJsonObject& object) { return object.value(QLatin1String("handle")).toInt(); }

Opening ReadOpening(const QJsonObject& o)
{
    return {Handle(o), o.value(QLatin1String("kind")).toString(), o.value(QLatin1String("position")).toDouble(),
            o.value(QLatin1String("width")).toDouble(), o.value(QLatin1String("height")).toDouble(),
            o.value(QLatin1String("parapet")).toDouble()};
}

Wall ReadWall(const QJsonObject& o)
{
    Wall wall{Handle(o), o.value(QLatin1String("type")).toInt(), Point(o.value(QLatin1String("start"))),
              Point(o.value(QLatin1String("end"))), o.value(QLatin1String("thickness")).toDouble(),
              o.value(QLatin1String("height")).toDouble(), {}, {}};
    for (const QJsonValue& side : o.value(QLatin1String("sides")).toArray())
        wall.sides.append(WallSide{Handle(side.toObject())});
    for (const QJsonValue& opening : o.value(QLatin1String("openings")).toArray())
        wall.openings.append(ReadOpening(opening.toObject()));
    return wall;
}

Room ReadRoom(const QJsonObject& o)
{
    Room room{Handle(o), o.value(QLatin1String("name")).toString(), {}};
    for (const QJsonValue& point : o.value(QLatin1String("outline")).toArray())
        room.outline.append(Point(point));
    return room;
}

Story ReadStory(const QJsonObject& o)
{
    Story story{Handle(o), o.value(QLatin1String("name")).toString(), o.value(QLatin1String("type")).toInt(),
                o.value(QLatin1String("level")).toDouble(), o.value(QLatin1String("height")).toDouble(), {}, {}};
    for (const QJsonValue& wall : o.value(QLatin1String("walls")).toArray())
        story.walls.append(ReadWall(wall.toObject()));
    for (const QJsonValue& room : o.value(QLatin1String("rooms")).toArray())
        story.rooms.append(ReadRoom(room.toObject()));
    return story;
}

void ReadEnvironment(const QJsonObject& o, HostSettings& settings)
{
    if (o.contains(QLatin1String("programName")))
        settings.programName = o.value(QLatin1String("programName")).toString();
    settings.programTypeId = o.value(QLatin1String("programTypeId")).toInt(settings.programTypeId);
    settings.programVersion = o.value(QLatin1String("programVersion")).toInt(settings.programVersion);
    settings.programProperties = o.value(QLatin1String("programProperties")).toInt(settings.programProperties);
    static const char* const kPathKeys[] = {"help", "ini", "textures", "texturesAlt", "objects", "objectsAlt", "materials"};
    const QJsonObject paths = o.value(QLatin1String("paths")).toObject();
    for (int i = 0; i < 7; ++i)
        settings.paths[i] = paths.value(QLatin1String(kPathKeys[i])).toString();
    const QJsonArray names = o.value(QLatin1String("names")).toArray();
    for (int i = 0; i < 5 && i < names.size(); ++i)
        settings.names[i] = names.at(i).toString();
}

} // namespace

std::optional<BuildingModel> BuildingModel::Read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a fixture: %2").arg(path, parse.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    BuildingModel model;
    ReadEnvironment(root.value(QLatin1String("environment")).toObject(), model.environment);
    const QJsonObject project = root.value(QLatin1String("project")).toObject();
    model.projectName = project.value(QLatin1String("name")).toString();
    model.mode = project.value(QLatin1String("mode")).toInt();
    model.state = project.value(QLatin1String("state")).toInt();
    for (const QJsonValue& building : root.value(QLatin1String("buildings")).toArray()) {
        const QJsonObject b = building.toObject();
        Building entry{Handle(b), b.value(QLatin1String("name")).toString(), {}};
        for (const QJsonValue& story : b.value(QLatin1String("stories")).toArray())
            entry.stories.append(ReadStory(story.toObject()));
        model.buildings.append(entry);
    }
    return model;
}

} // namespace domalsim
