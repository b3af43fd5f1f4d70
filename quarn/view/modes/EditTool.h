#pragma once

#include "EditModes.h"

#include <QPoint>

#include <functional>
#include <memory>

class CDrawEnvironment;
class CQuarnDoc;
class CQuarnSettings;
struct ProjectContent;
class CTileArea;
struct EditSteps;
class IEditToolView;
class ViewModeState;
struct ViewTransform;
struct ViewHooks;

// One mouse event of the design view, in the units the edit modes use.
struct MouseInput
{
    QPoint device;  // in the viewport
    QPoint logical; // model units, never snapped
    // The input point: where the last mouse move snapped on a snap hit,
    // else the logical point.
    QPoint point;
    bool snapHit = false;
    // The multi-selection key of [KeyBindings] MultiSel (0 Ctrl, else Shift).
    bool multiSelect = false;
    bool ctrl = false;
    bool leftHeld = false;
};

// What one edit mode does with the mouse. The view keeps one tool per mode
// and forwards its mouse handlers to the tool of the current mode; a tool
// owns the overlay of its gesture and removes it when the gesture ends or
// the mode is left. A tool keeps the step state its mode alone uses and
// reaches the view only through IEditToolView.
class EditTool
{
public:
    explicit EditTool(IEditToolView& view) : m_view(view) {}
    virtual ~EditTool() = default;
    EditTool(const EditTool&) = delete;
    EditTool& operator=(const EditTool&) = delete;

    // The mode was entered.
    virtual void Activate() {}
    // The mode is left, or Escape or the right button ended the gesture:
    // its feedback goes.
    virtual void Deactivate();
    virtual void OnLButtonDown(const MouseInput&) {}
    virtual void OnMouseMove(const MouseInput&) {}
    virtual void OnLButtonUp(const MouseInput&) {}
    // Most modes: the area under the point becomes the only selected area.
    virtual void OnRButtonDown(const MouseInput& input);

protected:
    IEditToolView& View() { return m_view; }
    const IEditToolView& View() const { return m_view; }
    CQuarnDoc& Doc();
    const CQuarnDoc& Doc() const;
    // The document's project and settings for reading; changes go through
    // the document's operations.
    const ProjectContent& Project() const;
    const CQuarnSettings& Settings() const;
    ViewModeState& Modes() const;
    const ViewTransform& Transform() const;
    const ViewHooks& Hooks() const;
    // The steps of the input under way that the modes share with the
    // view's numeric input and feedback.
    EditSteps& Steps() const;
    // The view's snap tolerance rounded half up, at least 1.
    int32_t PickTolerance() const;
    // Textures only on picked areas: the picked ones are laid again.
    void RelayPickedIfNeeded();
    // The numeric bar shows the point in document coordinates.
    void ShowPointInBar(QPoint point);
    // The selection under the point: the only selected area; the opening
    // and the helper lines lose theirs; whenChanged runs when the area
    // selection changed. True when anything changed.
    bool SelectOnlyAreaAt(QPoint point, const std::function<void()>& whenChanged = {});
    // The button-up of a tile dragged from the tile panel: the area under
    // the point becomes the selection with its laying origin there, and the
    // program gives the selected areas the tile.
    void DropDraggedTile(QPoint point);
    // The button-up of a tile dragged from the tile panel in pattern design:
    // the catalogue's current tile, turned as the panel shows it, joins the
    // active pattern.
    void DropTileIntoPattern();

private:
    IEditToolView& m_view;
};
