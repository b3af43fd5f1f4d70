#pragma once

#include <QString>

class CTileArea;
class QWidget;

// One page of the area properties dialog (CDAreaProps): a child widget
// shown under its tab. A page is built with the dialog as its owner and
// lives until the dialog ends.
class IAreaPropsPage
{
public:
    virtual ~IAreaPropsPage() = default;

    // The tab's text.
    virtual QString Caption() const = 0;
    virtual QWidget* Widget() = 0;
    // OK moves the controls into the page's members. False when a field was
    // refused (its message shown); the dialog then stays open.
    virtual bool ReadControls() { return true; }
    // The page's tab was selected; the laying page's working copy is what
    // the page shows from now on (budget, tile surface).
    virtual void OnShown(CTileArea* workingCopy) { (void)workingCopy; }
};
