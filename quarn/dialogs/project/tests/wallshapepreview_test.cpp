/*
 * Checks that the wall preview and the wall definition dialog, once connected, keep the left cut
 * in step. A synthetic drag on the canvas must reach the dialog's values and its text field.
 */
#include "project/WallShapePreview.h"

#include "ui/ScriptedUiServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using platform::ControlName;
using D = CDialogWallDefinition;

namespace {

// Sends press, move and release straight to the canvas. The move names no changed button but
// reports the left one as held, as Qt does in a real drag.
void Drag(QWidget& canvas, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&canvas, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&canvas, &release);
}

TEST(WallShapePreviewTest, TheHandlesShowTheCutsAndADragChangesItsOwnCut)
{
    platform::ScriptedUiServices ui;
    WallShapePreview preview;
    D dialog(ui, 4000, 3000, &preview);
    preview.Connect(dialog);
    ASSERT_TRUE(dialog.setFieldValue(ControlName(D::kTemplate), true));
    const WallShapeHandles& handles = preview.Canvas()->Handles();
    // The starting ratio 0.33 of the 260 pixels between the box's edges.
    EXPECT_EQ(handles.leftHandle.y(), 30 + 86);

    const uint32_t rightDrop = dialog.Values().rightDrop;
    // Height 160 is 130 pixels below the upper edge at 30, half of the 260, so the cut becomes
    // half of the 3000 wall height: 1500.
    Drag(*preview.Canvas(), handles.leftHandle, QPoint(20, 160));
    EXPECT_EQ(dialog.Values().leftDrop, 1500u);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(D::kLeftDrop))->text(), QStringLiteral("1500"));
    EXPECT_EQ(dialog.Values().rightDrop, rightDrop);
}

} // namespace
