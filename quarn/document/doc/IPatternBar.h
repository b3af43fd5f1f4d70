#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

// The pattern bar: its combo of patterns, label, gap and raster-step fields.
// Without windows it shows nothing and its fields hold nothing.
class IPatternBar
{
public:
    virtual ~IPatternBar() = default;

    // The bar is refilled; ShowPatternBar also shows or hides it.
    virtual void RefreshPatternBar() {}
    virtual void ShowPatternBar(bool /*show*/) {}
    virtual void ShowPatternSteps(int32_t /*x*/, int32_t /*y*/) {}
    // The controls as the user left them: the combo's selected item (-1
    // none), the label, and the gap and raster fields (0 for a field that
    // holds no number); the gap and label are shown again by these.
    virtual int32_t SelectedPatternItem() const { return -1; }
    virtual QString PatternLabel() const { return {}; }
    virtual void ShowPatternLabel(const QString& /*name*/) {}
    // The label takes only what the rule accepts while the user types or
    // pastes; what it refuses, the status bar explains with the text.
    virtual void LimitPatternLabel(std::function<bool(const QString&)> /*fits*/,
                                   std::function<QString()> /*whyRefused*/)
    {
    }
    virtual int32_t PatternGapField() const { return 0; }
    virtual void ShowPatternGap(int32_t /*gap*/) {}
    virtual QPoint PatternStepFields() const { return {}; }
};
