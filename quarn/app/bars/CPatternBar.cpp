/*
 * Builds the bar for pattern design, where Setup puts the combo and the line edits in the places
 * of buttons loaded before. Numbers are shown through SetIntField and read through
 * ReadPlainIntField, which leaves the text alone. The label can carry a rule: a validator attached
 * to the field asks it about new text, and a refusal goes back through the bar, which keeps the
 * callback and a flag that mutes it while the program sets the text.
 */
#include "CPatternBar.h"

#include "BarControls.h"
#include "CommandIds.h"
#include "FieldRules.h"
#include "strings/ResStrings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include <utility>

namespace {

// The field asks for every text a key, a paste or a drop would make: what
// the rule refuses is reported (the field itself tells a refused paste to
// nobody).
class RuleValidator final : public QValidator
{
public:
    RuleValidator(std::function<bool(const QString&)> fits, std::function<void()> refused, QObject* parent)
        : QValidator(parent), m_fits(std::move(fits)), m_refused(std::move(refused))
    {
    }
    // Invalid, unlike Intermediate, makes the line edit drop the edit and keep its former text. A
    // half-typed label has no state of its own, so the rule must accept the steps on the way to a
    // full one.
    State validate(QString& input, int&) const override
    {
        if (m_fits(input))
            return Acceptable;
        m_refused();
        return Invalid;
    }

private:
    std::function<bool(const QString&)> m_fits;
    std::function<void()> m_refused;
};

} // namespace

CPatternBar::CPatternBar(QWidget* parent)
    : CQuarnToolBar(platform::LoadStr(905), cmd::kPatternBar, parent),
      m_gap(MakeBarEdit(this, 40)),
      m_label(MakeBarEdit(this, 130)),
      m_stepX(MakeBarEdit(this, 40)),
      m_stepY(MakeBarEdit(this, 40)),
      m_pattern(MakeBarCombo(this, 200, 500))
{
}

bool CPatternBar::Setup(const QFont& font)
{
    const std::pair<QWidget*, int> controls[] = {{m_pattern, cmd::kPatternCombo},
                                                 {m_label, cmd::kPatternLabel},
                                                 {m_stepX, cmd::kPatternStepX},
                                                 {m_stepY, cmd::kPatternStepY},
                                                 {m_gap, cmd::kPatternGap}};
    for (const auto& [control, id] : controls) {
        if (!ReplaceButton(id, control))
            return false;
        control->setFont(font);
    }
    return true;
}

void CPatternBar::SetGridStepX(int32_t value) { SetIntField(*m_stepX, value); }
void CPatternBar::SetGridStepY(int32_t value) { SetIntField(*m_stepY, value); }
void CPatternBar::SetGapWidth(int32_t value) { SetIntField(*m_gap, value); }
int32_t CPatternBar::GetGridStepX() const { return ReadPlainIntField(*m_stepX); }
int32_t CPatternBar::GetGridStepY() const { return ReadPlainIntField(*m_stepY); }
int32_t CPatternBar::GetGapWidth() const { return ReadPlainIntField(*m_gap); }

QString CPatternBar::GetLabel() const
{
    // Only the text before the first line feed counts; without one, section gives the whole text.
    return m_label->text().section(u'\n', 0, 0);
}

void CPatternBar::SetLabel(const QString& text)
{
    // The program's own text is no input of the user's to refuse.
    m_showingLabel = true;
    m_label->setText(text);
    m_showingLabel = false;
}

void CPatternBar::SetLabelRule(std::function<bool(const QString&)> fits, std::function<void()> refused)
{
    // The old validator is deleted here because setValidator does not delete the one it replaces;
    // deleting null does nothing when no rule was set.
    delete m_label->validator();
    m_labelRefused = std::move(refused);
    if (!fits) {
        m_label->setValidator(nullptr);
        return;
    }
    m_label->setValidator(new RuleValidator(
        std::move(fits),
        [this] {
            // The rule is still asked during SetLabel; only the report is held back. The callback
            // is checked because a rule may come without one, and calling an empty std::function
            // throws.
            if (!m_showingLabel && m_labelRefused)
                m_labelRefused();
        },
        m_label));
}

QLineEdit* CPatternBar::Field(int commandId) const
{
    switch (commandId) {
    case cmd::kPatternGap: return m_gap;
    case cmd::kPatternLabel: return m_label;
    case cmd::kPatternStepX: return m_stepX;
    case cmd::kPatternStepY: return m_stepY;
    default: return nullptr;
    }
}
