#pragma once

#include "dialogs/FieldExchange.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CColorStatic;
class CFontCombo;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QSlider;


// One page of the settings dialog: its controls, each bound to a value that
// the page loads into the control and reads back on OK. Control ids repeat
// between pages, so each page finds its controls within itself.
class CSetupPage : public QWidget
{
    Q_OBJECT
public:
    CSetupPage(const QString& className, const QString& title, QWidget* parent);

    const QString& Title() const { return m_title; }

    // Controls in the page's grid, each in a row with its label (when given).
    void Label(int row, int column, const QString& text, int span = 1);
    void Whole(int row, int id, const QString& label, int32_t* value, int32_t min, int32_t max);
    void Real(int row, int id, const QString& label, float* value);
    void Text(int row, int id, const QString& label, QString* value, bool readOnly = false);
    QAbstractButton* Check(int row, int id, const QString& text, bool* value);
    // Radio buttons in a column from the row; the value is the index of the chosen one.
    QButtonGroup* Radios(int row, const std::vector<std::pair<int, QString>>& buttons, int32_t* value);
    QComboBox* Combo(int row, int id, const QString& label, const QStringList& items, int32_t* value);
    QSlider* Slider(int row, int id, const QString& label, int32_t max, const QStringList& marks, int32_t* value);
    void Colour(int row, int swatchId, int buttonId, const QString& label, const QString& buttonText,
                uint32_t* value, platform::UiServices& ui);
    // An editable list of sizes; the value is the text's leading number.
    void SizeCombo(int row, int id, int32_t* value);
    void FontCombo(int row, int id, const QString& label, QString* value);
    QAbstractButton* Button(int row, int column, int id, const QString& text);

    // Writes the values into the controls.
    void Load();
    // Reads the controls into the values; false after a refused field's
    // message (the values read until then may have changed: the dialog
    // reads into a working copy).
    bool Read(platform::UiServices& ui);
    // Runs after Load and after each click or selection: the page's
    // enabling rules.
    void SetEnablingRule(std::function<void()> rule);
    void ApplyEnablingRule();

    template <class T> T* ControlOf(int id) const;

private:
    struct Binding
    {
        std::function<void()> load;
        std::function<void(platform::FieldReader&)> read;
    };

    QGridLayout& Grid() const { return *m_grid; }

    QString m_title;
    QGridLayout* m_grid;
    std::vector<Binding> m_bindings;
    std::function<void()> m_enablingRule;
};

template <class T> T* CSetupPage::ControlOf(int id) const
{
    return findChild<T*>(platform::ControlName(id));
}
