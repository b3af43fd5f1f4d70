/*
 * Turns the raster, helper lines and coordinate stack of a drawing environment into XML and back,
 * with one set of helpers serving both modes. Writing goes straight from the live objects to the
 * element. Loading has two stages: the read functions check points and counts while they fill an
 * EnvironmentContent and stop at the first refusal, and the apply functions, which cannot refuse,
 * move that content into the environment. A refused read can leave the content partly filled, so
 * only content whose read gave no refusal may be applied.
 */
#include "projectfile/EnvironmentXml.h"

#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "environment/CDrawEnvironment.h"
#include "environment/CHLine.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "environment/RasterGrid.h"
#include "records/CCoords.h"
#include "xml/XmlElement.h"

#include <cstdlib>
#include <functional>
#include <memory>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::FlagAttribute;
using projectfile::IntAttribute;
using projectfile::kCoordinateLimit;
using projectfile::kHelperLineLimit;
using projectfile::SetFlagAttribute;
using projectfile::SetIntAttribute;

namespace {

// What differs between the two modes.
enum class Mode { Laying, PatternDesign };

// The parts of an environment that the file holds.
struct EnvironmentParts
{
    // Both references point into the caller's environment, and reset wraps its Reset call, so
    // ApplyEnvironment need not know which environment class it fills. The parts must not outlive
    // that environment.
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

// Keeps the order of Lines(), which ReadHLines keeps in turn, so a saved and reloaded list has the
// same sequence.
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
        // ReadHLines makes the same mode test before it reads the flag, so the two must change
        // together.
        if (mode == Mode::Laying)
            SetFlagAttribute(stored, QStringLiteral("isDomal"), line->isDomal);
    }
}

void WriteCoords(XmlElement& element, const std::list<CCoords>& stack)
{
    // The list element is written even for an empty stack, because ReadCoords treats a missing
    // list and an empty one differently: the first keeps the mode's stack, the second clears it.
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

// One point of the file, refused beyond the coordinate limit.
bool ReadPoint(const XmlElement& element, const char* xName, const char* yName, QPoint& point)
{
    const int32_t x = IntAttribute(element, QLatin1String(xName));
    const int32_t y = IntAttribute(element, QLatin1String(yName));
    // Widened to 64 bits before abs, since the lowest 32-bit value, -2147483648, has no positive
    // 32-bit counterpart. A coordinate exactly at the limit is still accepted.
    if (std::abs(int64_t{x}) > kCoordinateLimit || std::abs(int64_t{y}) > kCoordinateLimit)
        return false;
    // Set only when both coordinates pass; after a refusal the caller's point holds what it held
    // before.
    point = QPoint(x, y);
    return true;
}

// A step that cannot be drawn is left out and keeps the one the raster has.
std::optional<int32_t> ReadStep(const XmlElement& element, const QString& name)
{
    const int32_t read = IntAttribute(element, name);
    // A step of 0 or below, or beyond the limit, gives no value and does not refuse the file,
    // unlike a point out of range.
    return read > 0 && read <= kCoordinateLimit ? std::optional<int32_t>(read) : std::nullopt;
}

LoadRefusal ReadRaster(const XmlElement& element, EnvironmentContent& content)
{
    const XmlElement stored = FirstDescendant(element, QStringLiteral("Raster"));
    // An empty result means success here: a default LoadRefusal converts to false. Without a
    // raster in the content, ApplyEnvironment does not reset the environment either.
    if (stored.isNull())
        return {};
    // Filled locally and handed over only after the reference point has passed, so the content
    // never holds half a raster.
    EnvironmentContent::Raster raster;
    raster.stepX = ReadStep(stored, QStringLiteral("stepX"));
    raster.stepY = ReadStep(stored, QStringLiteral("stepY"));
    QPoint reference;
    if (!ReadPoint(stored, "refX", "refY", reference))
        return {LoadRefusal::Reason::OutOfRange};
    raster.refX = reference.x();
    raster.refY = reference.y();
    content.raster = raster;
    return {};
}

LoadRefusal ReadHLines(const XmlElement& element, Mode mode, bool keepHostLines, EnvironmentContent& content)
{
    const XmlElement list = FirstDescendant(element, QStringLiteral("HLineList"));
    const QList<XmlElement> stored = list.descendants(QStringLiteral("HLine"));
    // Checked before the first line is made. The count includes lines that are left out further
    // down because the host makes them anew.
    if (stored.size() > kHelperLineLimit)
        return {LoadRefusal::Reason::TooManyHelperLines};
    for (const XmlElement& lineElement : stored) {
        auto line = std::make_unique<CHLine>();
        if (!ReadPoint(lineElement, "aX", "aY", line->a) || !ReadPoint(lineElement, "bX", "bY", line->b))
            return {LoadRefusal::Reason::OutOfRange};
        line->type = IntAttribute(lineElement, QStringLiteral("type"));
        // In pattern design the attribute is not looked at, and the line keeps the value a new
        // CHLine has.
        if (mode == Mode::Laying)
            line->isDomal = FlagAttribute(lineElement, QStringLiteral("isDomal"));
        // The test stands after the point checks, so a host line with a point out of range refuses
        // the file even when it would have been left out.
        if (line->isDomal && !keepHostLines)
            continue;
        content.lines.push_back(std::move(line));
    }
    return {};
}

LoadRefusal ReadCoords(const XmlElement& element, EnvironmentContent& content)
{
    const XmlElement list = FirstDescendant(element, QStringLiteral("CoordsList"));
    if (list.isNull())
        return {};
    // Collected apart from the content, which receives the stack only once its last entry has
    // passed.
    std::list<CCoords> stack;
    for (const XmlElement& stored : list.descendants(QStringLiteral("Coords"))) {
        QPoint point;
        if (!ReadPoint(stored, "x", "y", point))
            return {LoadRefusal::Reason::OutOfRange};
        CCoords entry;
        entry.x = point.x();
        entry.y = point.y();
        entry.SetNote(stored.attribute(QStringLiteral("note")));
        // Appending keeps the file's order, so the entry written first, the most recent one, is at
        // the front again.
        stack.push_back(entry);
    }
    content.stack = std::move(stack);
    return {};
}

LoadRefusal ReadEnvironment(const XmlElement& root, const QString& name, Mode mode, bool keepHostLines,
                            EnvironmentContent& content)
{
    const XmlElement element = FirstDescendant(root, name);
    if (element.isNull())
        return {};
    // A refusal converts to true, so the first part that fails ends the read and its reason is the
    // one reported.
    if (LoadRefusal refusal = ReadRaster(element, content))
        return refusal;
    if (LoadRefusal refusal = ReadHLines(element, mode, keepHostLines, content))
        return refusal;
    return ReadCoords(element, content);
}

// Takes the content by value because its helper lines are owned by unique pointers and are moved
// out; callers hand it over with std::move.
void ApplyEnvironment(EnvironmentContent content, EnvironmentParts parts, std::list<CCoords>& stack)
{
    if (content.raster) {
        // Must come before the lines are added below, since the reset drops the helper lines the
        // environment holds and would take the new ones with it.
        parts.reset();
        // The fallback is the step the raster has after the reset, which leaves the raster alone.
        // A file with stepX 50 and stepY 0 thus sets stepX to 50 and keeps the present stepY.
        parts.raster.stepX = content.raster->stepX.value_or(parts.raster.stepX);
        parts.raster.stepY = content.raster->stepY.value_or(parts.raster.stepY);
        parts.raster.refX = content.raster->refX;
        parts.raster.refY = content.raster->refY;
    }
    for (std::unique_ptr<CHLine>& line : content.lines)
        parts.hlines.AddHLine(std::move(line));
    // A list that is present but empty also replaces the stack, leaving it without entries.
    if (content.stack)
        stack = std::move(*content.stack);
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

LoadRefusal ReadPaveEnvironmentXml(const XmlElement& root, bool wallsFromFile, EnvironmentContent& content)
{
    return ReadEnvironment(root, QStringLiteral("PaveEnvironment"), Mode::Laying, wallsFromFile, content);
}

LoadRefusal ReadPatternEnvironmentXml(const XmlElement& root, EnvironmentContent& content)
{
    // Passing true keeps every helper line, as there is no host to make lines of a pattern anew.
    return ReadEnvironment(root, QStringLiteral("PatternEnvironment"), Mode::PatternDesign, true, content);
}

void ApplyPaveEnvironment(EnvironmentContent content, CPaveEnvironment& environment, std::list<CCoords>& stack)
{
    // The lambda holds the environment by reference. That is sound because ApplyEnvironment calls
    // it before returning and does not keep it.
    ApplyEnvironment(std::move(content),
                     {environment.raster, environment.hlines, [&environment] { environment.Reset(); }}, stack);
}

void ApplyPatternEnvironment(EnvironmentContent content, CPatternEnvironment& environment, std::list<CCoords>& stack)
{
    ApplyEnvironment(std::move(content),
                     {environment.raster, environment.hlines, [&environment] { environment.Reset(); }}, stack);
}
