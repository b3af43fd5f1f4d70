#pragma once

// What ezdxf, an independent DXF reader, finds in a drawing: the header
// variables, the tables in their order and the model space's entities, as a
// JSON object. Tests of everything that writes DXF read their files back
// through it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace ezdxf_reader {

inline constexpr char kScript[] = R"(
import json, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def plain(v):
    if v is None or isinstance(v, (int, float, str)): return v
    try: return [plain(x) for x in v]
    except TypeError: return str(v)
header = {k: plain(doc.header[k]) for k in doc.header.varnames()}
layers = [{'name': l.dxf.name, 'color': l.dxf.color, 'linetype': l.dxf.linetype} for l in doc.layers]
linetypes = []
for t in doc.linetypes:
    tags = list(t.pattern_tags.tags) if t.pattern_tags.tags else []
    linetypes.append({'name': t.dxf.name, 'description': t.dxf.get('description', ''),
                      'length': next((v for c, v in tags if c == 40), 0.0),
                      'elements': [v for c, v in tags if c == 49]})
styles = [{'name': s.dxf.name, 'font': s.dxf.get('font', ''), 'height': s.dxf.get('height', 0.0),
           'width': s.dxf.get('width', 1.0)} for s in doc.styles]
entities = []
for e in doc.modelspace():
    d = {'type': e.dxftype(), 'layer': e.dxf.layer}
    t = e.dxftype()
    if t == 'LINE': d.update(start=plain(e.dxf.start)[:2], end=plain(e.dxf.end)[:2])
    elif t == 'ARC': d.update(center=plain(e.dxf.center)[:2], radius=e.dxf.radius, start_angle=e.dxf.start_angle, end_angle=e.dxf.end_angle)
    elif t == 'POLYLINE': d.update(points=[plain(p)[:2] for p in e.points()], closed=e.is_closed)
    elif t == 'TEXT': d.update(text=e.dxf.text, insert=plain(e.dxf.insert)[:2], height=e.dxf.height, style=e.dxf.style,
                               rotation=e.dxf.get('rotation', 0.0))
    entities.append(d)
json.dump({'header': header, 'layers': layers, 'linetypes': linetypes, 'styles': styles, 'entities': entities}, sys.stdout)
)";

// The drawing as ezdxf reads it; an empty object (and a test failure) when
// it cannot read the file.
inline QJsonObject Read(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    const bool finished = reader.waitForFinished(60000);
    EXPECT_TRUE(finished && reader.exitCode() == 0) << reader.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The entities of one layer, in file order.
inline QJsonArray EntitiesOn(const QJsonObject& drawing, const QString& layer)
{
    QJsonArray found;
    for (const auto& entity : drawing[QStringLiteral("entities")].toArray()) {
        if (entity.toObject()[QStringLiteral("layer")].toString() == layer)
            found.append(entity);
    }
    return found;
}

// The names of a table's entries in file order.
inline QStringList Names(const QJsonObject& drawing, const QString& table)
{
    QStringList names;
    for (const auto& entry : drawing[table].toArray())
        names.append(entry.toObject()[QStringLiteral("name")].toString());
    return names;
}

} // namespace ezdxf_reader
