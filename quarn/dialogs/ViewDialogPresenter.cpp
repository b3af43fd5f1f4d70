#include "ViewDialogPresenter.h"

#include "area/CDAreaProps.h"
#include "geometry/CDialogAreaOffset.h"
#include "properties/CDialogAreaProperties.h"
#include "ui/UiServices.h"

namespace {

int PresentOffset(CDialogAreaOffset& dialog, const ViewDialogValues& values, bool copy)
{
    const int result = dialog.execModal();
    if (result != platform::kDialogOk)
        return result;
    const AreaOffsetValues& answer = dialog.Values();
    values.set(QStringLiteral("mode"), answer.way);
    values.set(QStringLiteral("dx"), answer.right);
    values.set(QStringLiteral("dy"), answer.down);
    values.set(QStringLiteral("distance"), answer.distance);
    values.set(QStringLiteral("angle"), answer.angle);
    if (copy)
        values.set(QStringLiteral("count"), answer.copies);
    return result;
}

int PresentAreaProperties(CDialogAreaProperties& dialog, const ViewDialogValues& values)
{
    const int result = dialog.execModal();
    if (result != platform::kDialogOk)
        return result;
    const AreaPropertiesValues& answer = dialog.Values();
    values.set(QStringLiteral("useOrigin"), answer.origin);
    values.set(QStringLiteral("useAngle"), answer.angle);
    values.set(QStringLiteral("useGap"), answer.gap);
    values.set(QStringLiteral("useColor"), answer.colour);
    values.set(QStringLiteral("useDx"), answer.dx);
    values.set(QStringLiteral("useDy"), answer.dy);
    values.set(QStringLiteral("originX"), answer.modelOrigin.x());
    values.set(QStringLiteral("originY"), answer.modelOrigin.y());
    values.set(QStringLiteral("angle"), answer.layingAngle);
    values.set(QStringLiteral("gap"), answer.gapWidth);
    values.set(QStringLiteral("color"), answer.gapColour);
    values.set(QStringLiteral("dx"), answer.dxValue);
    values.set(QStringLiteral("dy"), answer.dyValue);
    return result;
}

} // namespace

int PresentViewDialog(platform::UiServices& ui, CQuarnDoc& document, const QString& name,
                      const ViewDialogValues& values)
{
    if (name == u"CDialogAreaMove") {
        CDialogAreaMove dialog(ui);
        return PresentOffset(dialog, values, false);
    }
    if (name == u"CDialogAreaCopy") {
        CDialogAreaCopy dialog(ui);
        return PresentOffset(dialog, values, true);
    }
    if (name == u"CDAreaProps" && values.area) {
        CDAreaProps dialog(ui, document, *values.area);
        const int result = dialog.execModal();
        values.set(QStringLiteral("changed"), dialog.Changed());
        values.set(QStringLiteral("restoreUndo"), dialog.UndoStarted());
        return result;
    }
    if (name == u"CDialogAreaProperties") {
        CDialogAreaProperties dialog(ui, document);
        return PresentAreaProperties(dialog, values);
    }
    return platform::kDialogCancel;
}
