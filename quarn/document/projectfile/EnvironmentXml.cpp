#include "projectfile/EnvironmentXml.h"

#include "projectfile/ProjectXmlText.h"

#include "environment/CDrawEnvironment.h"
#include "environment/CHLine.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "environment/RasterGrid.h"
#include "records/CCoords.h"
#include "xml/XmlElement.h"

#include <functional>
#include <memory>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FlagAttribute;
using projectfile::IntAttribute;
using projectfile::SetFlagAttribute;
using projectfile::SetIntAttribute;

namespace {

// What differs between the two modes.
enum class Mode { Laying, PatternDesign };

// The parts of an environment that the file holds.
struct EnvironmentParts
{
    RasterGrid& raster;
    CDrawEnvironment& hlines;
    std::function<void()> reset;
};

void WriteRaster(XmlElement& element, const RasterGrid& raster)
{
    XmlElement stored = element.appendChild(QStringLiteral("Raster"));
    SetIntAttribute(stored, QStringLiteral("stepX"), raster.stepX);
    SetIntAttribute(stored, QStringLiteral("stepY"), raster.stepY);
    SetIntAttribute(stored, QStringLiteral("refX"), raster.refX);
    SetIntAttribute(stored, QStringLiteral("refY"), raster.refY);
}

void WriteHLines(XmlElement& element, const CDrawEnvironment& hlines, Mode mode)
{
    XmlElement list = element.appendChild(QStringLiteral("HLineList"));
    for (const auto& line : hlines.Lines()) {
        XmlElement stored = list.appendChild(QStringLiteral("HLine"));
        SetIntAttribute(stored, QStringLiteral("aX"), line->a.x());
        SetIntAttribute(stored, QStringLiteral("aY"), line->a.y());
        SetIntAttribute(stored, QStringLiteral("bX"), line->b.x());
        SetIntAttribute(stored, QStringLiteral("bY"), line->b.y());
        SetIntAttribute(stored, QStringLiteral("type"), line->type);
        if (mode == Mode::Laying)
            SetFlagAttribute(stored, QStringLiteral("isDomal"), line->isDomal);
    }
}

void WriteCoords(XmlElement& element, const std::list<CCoords>& stack)
{
    XmlElement list = element.appendChild(QStringLiteral("CoordsList"));
    for (const CCoords& entry : stack) {
        XmlElement stored = list.appendChild(QStringLiteral("Coords"));
        SetIntAttribute(stored, QStringLiteral("x"), entry.x);
        SetIntAttribute(stored, QStringLiteral("y"), entry.y);
        // Written also when empty.
        stored.setAttribute(QStringLiteral("note"), entry.GetNote());
    }
}

void WriteEnvironment(XmlElement& root, const QString& name, const RasterGrid& raster,
                      const CDrawEnvironment& hlines, const std::list<CCoords>& stack, Mode mode)
{
    XmlElement element = root.appendChild(name);
    WriteRaster(element, raster);
    WriteHLines(element, hlines, mode);
    WriteCoords(element, stack);
}

// A step that cannot be drawn keeps the one the raster has.
void TakeStep(const XmlElement& element, const QString& name, int32_t& step)
{
    const int32_t read = IntAttribute(element, name);
    if (read > 0)
        step = read;
}

void ReadRaster(const XmlElement& element, EnvironmentParts& parts)
{
    const XmlElement stored = FirstDescendant(element, QStringLiteral("Raster"));
    if (stored.isNull())
        return;
    parts.reset();
    TakeStep(stored, QStringLiteral("stepX"), parts.raster.stepX);
    TakeStep(stored, QStringLiteral("stepY"), parts.raster.stepY);
    parts.raster.refX = IntAttribute(stored, QStringLiteral("refX"));
    parts.raster.refY = IntAttribute(stored, QStringLiteral("refY"));
}

void ReadHLines(const XmlElement& element, CDrawEnvironment& hlines, Mode mode, bool keepHostLines)
{
    const XmlElement list = FirstDescendant(element, QStringLiteral("HLineList"));
    for (const XmlElement& stored : list.descendants(QStringLiteral("HLine"))) {
        auto line = std::make_unique<CHLine>();
        line->a = QPoint(IntAttribute(stored, QStringLiteral("aX")), IntAttribute(stored, QStringLiteral("aY")));
        line->b = QPoint(IntAttribute(stored, QStringLiteral("bX")), IntAttribute(stored, QStringLiteral("bY")));
        line->type = IntAttribute(stored, QStringLiteral("type"));
        if (mode == Mode::Laying)
            line->isDomal = FlagAttribute(stored, QStringLiteral("isDomal"));
        if (line->isDomal && !keepHostLines)
            continue;
        hlines.AddHLine(std::move(line));
    }
}

void ReadCoords(const XmlElement& element, std::list<CCoords>& stack)
{
    const XmlElement list = FirstDescendant(element, QStringLiteral("CoordsList"));
    if (list.isNull())
        return;
    stack.clear();
    for (const XmlElement& stored : list.descendants(QStringLiteral("Coords"))) {
        CCoords entry;
        entry.x = IntAttribute(stored, QStringLiteral("x"));
        entry.y = IntAttribute(stored, QStringLiteral("y"));
        entry.SetNote(stored.attribute(QStringLiteral("note")));
        stack.push_back(entry);
    }
}

void ReadEnvironment(const XmlElement& root, const QString& name, EnvironmentParts parts,
                     std::list<CCoords>& stack, Mode mode, bool keepHostLines)
{
    const XmlElement element = FirstDescendant(root, name);
    if (element.isNull())
        return;
    ReadRaster(element, parts);
    ReadHLines(element, parts.hlines, mode, keepHostLines);
    ReadCoords(element, stack);
}

} // namespace

void WritePaveEnvironmentXml(XmlElement& root, const CPaveEnvironment& environment, const std::list<CCoords>& stack)
{
    WriteEnvironment(root, QStringLiteral("PaveEnvironment"), environment.raster, environment.hlines, stack,
                     Mode::Laying);
}

void WritePatternEnvironmentXml(XmlElement& root, const CPatternEnvironment& environment,
                                const std::list<CCoords>& stack)
{
    WriteEnvironment(root, QStringLiteral("PatternEnvironment"), environment.raster, environment.hlines, stack,
                     Mode::PatternDesign);
}

void ReadPaveEnvironmentXml(const XmlElement& root, CPaveEnvironment& environment, std::list<CCoords>& stack,
                            bool wallsFromFile)
{
    ReadEnvironment(root, QStringLiteral("PaveEnvironment"),
                    {environment.raster, environment.hlines, [&environment] { environment.Reset(); }}, stack,
                    Mode::Laying, wallsFromFile);
}

void ReadPatternEnvironmentXml(const XmlElement& root, CPatternEnvironment& environment, std::list<CCoords>& stack)
{
    ReadEnvironment(root, QStringLiteral("PatternEnvironment"),
                    {environment.raster, environment.hlines, [&environment] { environment.Reset(); }}, stack,
                    Mode::PatternDesign, true);
}
