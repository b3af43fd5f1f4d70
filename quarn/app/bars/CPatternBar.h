#pragma once

#include "CQuarnToolBar.h"

#include <functional>

class QComboBox;
class QLineEdit;

// The pattern bar: the active pattern, its label and gap width, and the
// raster steps of pattern design. Its fields are plain integers and are
// never rewritten.
class CPatternBar : public CQuarnToolBar {
    Q_OBJECT
public:
    explicit CPatternBar(QWidget* parent = nullptr);

    bool Setup(const QFont& font);

    void SetGridStepX(int32_t value);
    void SetGridStepY(int32_t value);
    void SetGapWidth(int32_t value);
    int32_t GetGridStepX() const;
    int32_t GetGridStepY() const;
    int32_t GetGapWidth() const;
    QString GetLabel() const;
    void SetLabel(const QString& text);
    // What the label may hold while the user types or pastes: a text the
    // rule refuses is not taken (a pattern's name must give a file name the
    // file system takes), and `refused` is called to say why. Without a
    // rule, any text.
    void SetLabelRule(std::function<bool(const QString&)> fits, std::function<void()> refused = {});

    // The pattern combo, which the design view fills and reads.
    QComboBox* PatternCombo() const { return m_pattern; }
    QLineEdit* Field(int commandId) const;

private:
    QLineEdit* m_gap;
    QLineEdit* m_label;
    QLineEdit* m_stepX;
    QLineEdit* m_stepY;
    QComboBox* m_pattern;
    std::function<void()> m_labelRefused;
    bool m_showingLabel = false;
};
