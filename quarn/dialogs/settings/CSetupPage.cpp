/*
 * Builds a settings page row by row and moves its values in and out of the controls. Each row
 * method that takes a value pointer creates its control or controls, places them in the grid and
 * appends a binding: one closure that loads the value and one that reads it back. Load runs the
 * loading closures in the order the rows were added, then the enabling rule; Read runs the reading
 * ones through a single FieldReader. The bindings keep the raw pointers, so the values must stay
 * in place for as long as Load or Read may run.
 */
#include "CSetupPage.h"

#include "CColorStatic.h"
#include "DialogLayout.h"
#include "ViewDrawingObjects.h"
#include "fonts/CFontCombo.h"
#include "numbers/NumberText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <memory>

// Making the layout with the page as parent installs it as the page's layout. The class name
// becomes the object name, by which one page is told from another whose controls carry the same
// ids.
CSetupPage::CSetupPage(const QString& className, const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title), m_grid(new QGridLayout(this))
{
    setObjectName(className);
}

// The span counts columns; the height is one row. A label gets no id and no binding, so Load and
// Read pass it by.
void CSetupPage::Label(int row, int column, const QString& text, int span)
{
    Grid().addWidget(new QLabel(text, this), row, column, 1, span);
}

// The limits go to the reader only. Loading shows the value as it stands, even outside min to max,
// and the refusal comes when the page is read.
void CSetupPage::Whole(int row, int id, const QString& label, int32_t* value, int32_t min, int32_t max)
{
    Label(row, 0, label);
    Grid().addWidget(MakeField(this, id), row, 1);
    m_bindings.push_back({[this, id, value] { platform::PutWhole(*this, id, *value); },
                          [id, value, min, max](platform::FieldReader& reader) { reader.Whole(id, *value, min, max); }});
}

void CSetupPage::Real(int row, int id, const QString& label, float* value)
{
    Label(row, 0, label);
    Grid().addWidget(MakeField(this, id), row, 1);
    m_bindings.push_back({[this, id, value] { platform::PutReal(*this, id, *value); },
                          [id, value](platform::FieldReader& reader) { reader.Real(id, *value); }});
}

// readOnly stops the typing, not the binding: Read still passes the field to the reader.
void CSetupPage::Text(int row, int id, const QString& label, QString* value, bool readOnly)
{
    Label(row, 0, label);
    QLineEdit* edit = MakeField(this, id);
    edit->setReadOnly(readOnly);
    Grid().addWidget(edit, row, 1);
    m_bindings.push_back({[this, id, value] { platform::PutText(*this, id, *value); },
                          [id, value](platform::FieldReader& reader) { reader.Text(id, *value); }});
}

QAbstractButton* CSetupPage::Check(int row, int id, const QString& text, bool* value)
{
    auto* check = Named(new QCheckBox(text, this), id);
    Grid().addWidget(check, row, 0, 1, 2);
    // setChecked does not emit clicked, so loading the boxes does not run the rule for each of
    // them; Load runs it once at the end.
    connect(check, &QCheckBox::clicked, this, &CSetupPage::ApplyEnablingRule);
    m_bindings.push_back({[check, value] { check->setChecked(*value); },
                          [id, value](platform::FieldReader& reader) { reader.Check(id, *value); }});
    return check;
}

QButtonGroup* CSetupPage::Radios(int row, const std::vector<std::pair<int, QString>>& buttons, int32_t* value)
{
    QButtonGroup* group = MakeRadioGroup(this, buttons);
    for (QAbstractButton* radio : group->buttons())
        Grid().addWidget(radio, row++, 1);
    m_bindings.push_back({[group, value] {
                              // A value that matches no button id leaves the choice as it is.
                              if (QAbstractButton* button = group->button(*value))
                                  button->setChecked(true);
                          },
                          [group, value](platform::FieldReader& reader) {
                              // checkedId is -1 while no button is chosen. The value is then kept,
                              // unlike in Combo, where no choice reads as 0.
                              if (reader.ok() && group->checkedId() >= 0)
                                  *value = group->checkedId();
                          }});
    return group;
}

// A value at or above the item count clears the selection: with three items, 3 loads as index -1
// and is read back as 0, even if the user touched nothing.
QComboBox* CSetupPage::Combo(int row, int id, const QString& label, const QStringList& items, int32_t* value)
{
    Label(row, 0, label);
    auto* combo = Named(new QComboBox(this), id);
    combo->addItems(items);
    Grid().addWidget(combo, row, 1);
    connect(combo, &QComboBox::activated, this, &CSetupPage::ApplyEnablingRule);
    // Nothing selected reads as 0.
    m_bindings.push_back({[combo, value] { combo->setCurrentIndex(*value < combo->count() ? *value : -1); },
                          [combo, value](platform::FieldReader& reader) {
                              if (reader.ok())
                                  *value = std::max(combo->currentIndex(), 0);
                          }});
    return combo;
}

QSlider* CSetupPage::Slider(int row, int id, const QString& label, int32_t max, const QStringList& marks,
                            int32_t* value)
{
    Label(row, 0, label);
    auto* slider = Named(new QSlider(Qt::Horizontal, this), id);
    // QSlider holds its value within this range: with max 4, a loaded 7 becomes 4, and Read then
    // stores 4.
    slider->setRange(0, max);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setToolTip(marks.join(QStringLiteral(" | ")));
    Grid().addWidget(slider, row, 1);
    m_bindings.push_back({[slider, value] { slider->setValue(*value); },
                          [slider, value](platform::FieldReader& reader) {
                              if (reader.ok())
                                  *value = slider->value();
                          }});
    return slider;
}

void CSetupPage::Colour(int row, int swatchId, int buttonId, const QString& label, const QString& buttonText,
                        uint32_t* value, platform::UiServices& ui)
{
    if (!label.isEmpty())
        Label(row, 0, label);
    CColorStatic* swatch = MakeSwatch(this, swatchId, *value);
    Grid().addWidget(swatch, row, 1);
    QAbstractButton* button = Button(row, 2, buttonId, buttonText);
    // The swatch holds the colour until OK reads it.
    auto shown = std::make_shared<uint32_t>(*value);
    // The click changes only the shared copy and the swatch, so a cancelled dialog leaves the
    // value alone. ui is captured by reference and must outlive the button.
    connect(button, &QAbstractButton::clicked, this, [&ui, swatch, shown] { ChooseColourInto(ui, *shown, *swatch); });
    m_bindings.push_back({[swatch, value, shown] {
                              *shown = *value;
                              swatch->SetColor(ViewDrawingObjects::FromColorRef(*value));
                          },
                          [value, shown](platform::FieldReader& reader) {
                              if (reader.ok())
                                  *value = *shown;
                          }});
}

// Sits in column 2 without a label, so it can share a row with FontCombo, which ends at column 1.
// The text may be other than a listed size, and no range is checked here.
void CSetupPage::SizeCombo(int row, int id, int32_t* value)
{
    auto* combo = Named(new QComboBox(this), id);
    combo->setEditable(true);
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22})
        combo->addItem(QString::number(size));
    Grid().addWidget(combo, row, 2);
    m_bindings.push_back({[combo, value] { combo->setEditText(QString::number(*value)); },
                          [combo, value](platform::FieldReader& reader) {
                              if (reader.ok())
                                  *value = platform::LeadingInt(combo->currentText());
                          }});
}

void CSetupPage::FontCombo(int row, int id, const QString& label, QString* value)
{
    Label(row, 0, label);
    auto* combo = Named(new CFontCombo(this), id);
    Grid().addWidget(combo, row, 1);
    m_bindings.push_back({[combo, value] {
                              // The list is filled before the face is selected, so that the face
                              // can be found in it.
                              combo->FillFontList();
                              combo->SelectFace(*value);
                          },
                          [combo, value](platform::FieldReader& reader) {
                              if (reader.ok())
                                  *value = combo->currentText();
                          }});
}

QAbstractButton* CSetupPage::Button(int row, int column, int id, const QString& text)
{
    auto* button = Named(new QPushButton(text, this), id);
    // Push buttons in a QDialog are auto-default, so Enter could press this one instead of the
    // dialog's default button.
    button->setAutoDefault(false);
    Grid().addWidget(button, row, column);
    return button;
}

void CSetupPage::Load()
{
    for (const Binding& binding : m_bindings)
        binding.load();
    ApplyEnablingRule();
}

// The loop does not stop at a refusal. The bindings that take the value straight from their
// control test reader.ok() themselves, so those after the refused field leave their values alone.
bool CSetupPage::Read(platform::UiServices& ui)
{
    platform::FieldReader reader(*this, ui);
    for (const Binding& binding : m_bindings)
        binding.read(reader);
    return reader.ok();
}

// Replaces the earlier rule but does not run the new one; that waits for the next Load, click or
// selection.
void CSetupPage::SetEnablingRule(std::function<void()> rule)
{
    m_enablingRule = std::move(rule);
}

void CSetupPage::ApplyEnablingRule()
{
    if (m_enablingRule)
        m_enablingRule();
}
