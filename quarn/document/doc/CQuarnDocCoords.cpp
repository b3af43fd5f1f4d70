#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"

#include <QPoint>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// The stack size that the setting falls back to for 0 or below.
constexpr int32_t kDefaultStackSize = 10;
// The selection pen is 4 device units wide at any zoom.
constexpr double kPickPenDeviceWidth = 4.0;

// The bar item of an entry: "x,y", then " [note]" when there is a note.
QString CoordsItemText(const CCoords& entry)
{
    QString text = QString::number(entry.x) + u',' + QString::number(entry.y);
    if (!entry.GetNote().isEmpty())
        text += QStringLiteral(" [") + entry.GetNote() + u']';
    return text;
}

// The entry that the bar has selected (the bar lists the stack in order);
// the stack's end when none is selected or the index lies outside it.
std::list<CCoords>::iterator SelectedEntry(std::list<CCoords>& stack, ICoordinateBars& bars)
{
    const int32_t index = bars.SelectedCoordIndex();
    if (index < 0 || static_cast<size_t>(index) >= stack.size())
        return stack.end();
    return std::next(stack.begin(), index);
}

void TrimStack(std::list<CCoords>& stack, int32_t size)
{
    while (stack.size() > static_cast<size_t>(size))
        stack.pop_back();
}

// A snap distance in screen pixels as model units at the view's current
// mapping. Without a view one pixel is one model unit (the default mapping).
int32_t PixelsToModel(const IDocumentView* view, int32_t pixels)
{
    if (!view)
        return pixels;
    return view->DeviceToLogical(QPoint(100 + pixels, 100)).x() - view->DeviceToLogical(QPoint(100, 100)).x();
}

// The selection pen's width in model units, truncated, at least 1 (also
// for a zoom that is not above 0).
int32_t PickPenWidth(float zoom)
{
    if (!(zoom > 0.0f))
        return 1;
    const double width = std::min(kPickPenDeviceWidth / zoom, double(std::numeric_limits<int32_t>::max()));
    return std::max(1, static_cast<int32_t>(width));
}

} // namespace

bool CQuarnDoc::PushCoords(int32_t x, int32_t y, bool patternMode)
{
    std::list<CCoords>& stack = CoordsStack(patternMode);
    // Exactly one entry goes, the oldest, when the stack is full.
    if (!stack.empty() && static_cast<int64_t>(stack.size()) + 1 > m_settings.coordsStack.size)
        stack.pop_back();
    CCoords entry;
    entry.x = x;
    entry.y = y;
    stack.push_front(entry);
    Frame().coordinateBars->FillCoordStack(stack);
    SetModifiedFlag(true);
    return true;
}

bool CQuarnDoc::RemoveCoords(bool patternMode)
{
    std::list<CCoords>& stack = CoordsStack(patternMode);
    const auto entry = SelectedEntry(stack, *Frame().coordinateBars);
    if (entry == stack.end())
        return false;
    stack.erase(entry);
    Frame().coordinateBars->FillCoordStack(stack);
    SetModifiedFlag(true);
    return true;
}

void CQuarnDoc::SaveCoordsNote(bool patternMode)
{
    std::list<CCoords>& stack = CoordsStack(patternMode);
    const auto entry = SelectedEntry(stack, *Frame().coordinateBars);
    if (entry == stack.end())
        return;
    entry->SetNote(Frame().coordinateBars->CoordEditText());
    Frame().coordinateBars->ReplaceCoordEntry(CoordsItemText(*entry));
    SetModifiedFlag(true);
}

bool CQuarnDoc::UseCoordsInInput(bool patternMode)
{
    std::list<CCoords>& stack = CoordsStack(patternMode);
    const auto entry = SelectedEntry(stack, *Frame().coordinateBars);
    if (entry == stack.end())
        return false;
    Frame().coordinateBars->SetNumericInput(entry->x, entry->y);
    return true;
}

void CQuarnDoc::SetCoordsStackSize(int32_t size, bool patternMode)
{
    // The setting's own rule: a size of 0 or below is the default.
    if (size <= 0)
        size = kDefaultStackSize;
    const size_t entries = m_project.paveCoords.size() + m_project.patternCoords.size();
    TrimStack(m_project.paveCoords, size);
    TrimStack(m_project.patternCoords, size);
    // The size and the stacks are saved with the project; the same size
    // again, as the settings dialog's OK gives it, changes neither.
    const bool changed = size != m_settings.coordsStack.size
                         || entries != m_project.paveCoords.size() + m_project.patternCoords.size();
    m_settings.coordsStack.size = size;
    Frame().coordinateBars->FillCoordStack(CoordsStack(patternMode));
    if (changed)
        SetModifiedFlag(true);
}

void CQuarnDoc::SetSnapThreshold(int32_t value, int32_t type)
{
    m_project.paveEnv.snap.tolerance = type == 0 ? PixelsToModel(View(), value) : value;
    // Value and type are saved with the project: only a change of them
    // changes it.
    if (value == m_settings.snap.value && type == m_settings.snap.type)
        return;
    m_settings.snap.value = value;
    m_settings.snap.type = type;
    SetModifiedFlag(true);
}

void CQuarnDoc::UpdateSnapThreshold()
{
    const int32_t value = m_settings.snap.value;
    const int32_t tolerance = m_settings.snap.type == 0 ? PixelsToModel(View(), value) : value;
    if (IDocumentView* view = View())
        view->UpdatePickPen(PickPenWidth(view->Zoom()));
    m_project.paveEnv.snap.tolerance = tolerance;
    m_project.patternEnv.snap.tolerance = tolerance;
}
