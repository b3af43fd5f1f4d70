/*
 * Shows a stack of coordinates in a combo box beside a note field, both put into the toolbar in
 * place of buttons by Setup.
 */
#include "CCoordStackBar.h"

#include "BarControls.h"
#include "CommandIds.h"
#include "records/CCoords.h"
#include "strings/FormatStr.h"
#include "strings/ResStrings.h"

#include <QComboBox>
#include <QLineEdit>

CCoordStackBar::CCoordStackBar(QWidget* parent)
    : CQuarnToolBar(platform::LoadStr(904), cmd::kCoordStackBar, parent),
      m_list(MakeBarCombo(this, 230, 500)),
      m_note(MakeBarEdit(this, 150))
{
}

bool CCoordStackBar::Setup(const QFont& font)
{
    // Stops at the first button that cannot be replaced, before the tooltip and font are set.
    if (!ReplaceButton(cmd::kCoordList, m_list) || !ReplaceButton(cmd::kCoordNote, m_note))
        return false;
    m_list->setToolTip(platform::LoadStr(2039));
    m_list->setFont(font);
    return true;
}

void CCoordStackBar::FillList(const QList<CCoords>& stack)
{
    m_list->clear();
    for (const CCoords& entry : stack) {
        QString text = platform::FormatStr(QStringLiteral("%i,%i"), entry.x, entry.y);
        const QString note = entry.GetNote();
        if (!note.isEmpty())
            text += QStringLiteral(" [") + note + u']';
        m_list->addItem(text);
    }
    m_list->setCurrentIndex(0);
}

QString CCoordStackBar::GetEditText() const
{
    // Keeps only the part before the first line feed.
    return m_note->text().section(u'\n', 0, 0);
}

void CCoordStackBar::ReplaceSelected(const QString& text)
{
    const int index = m_list->currentIndex();
    if (index >= 0) {
        // Removing the selected item moves the selection, so the index is read beforehand and set
        // again afterwards. The new text takes the old one's position.
        m_list->removeItem(index);
        m_list->insertItem(index, text);
    }
    m_list->setCurrentIndex(index);
    m_note->clear();
}
