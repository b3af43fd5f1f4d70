#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

// The main window itself: its caption, painting and the program's bitmaps.
// Without windows nothing is shown and there are no bitmaps.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // The caption names the project by its title.
    virtual void ShowDocumentTitle(const QString& /*title*/) {}
    // Paints the window at once (the view shows its bare background while
    // the catalogue is reloaded).
    virtual void RepaintNow() {}
    // A bitmap of the program's resources; null when there is none.
    virtual QImage ResourceBitmap(int32_t /*id*/) const { return {}; }
};
