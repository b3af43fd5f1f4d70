#pragma once

#include "CQuarnToolBar.h"

#include <QList>

class CCoords;
class QComboBox;
class QLineEdit;

// The coordinate-stack bar: the stored points of the current mode and the
// note field of the selected one.
class CCoordStackBar : public CQuarnToolBar {
    Q_OBJECT
public:
    explicit CCoordStackBar(QWidget* parent = nullptr);

    bool Setup(const QFont& font);
    // Lists the entries, from the head of the stack, as "x,y" with
    // " [note]" when there is a note, and selects the first.
    void FillList(const QList<CCoords>& stack);
    // The note field's text.
    QString GetEditText() const;
    // Replaces the selected entry by the text and empties the note field;
    // with no entry selected only the note field is emptied.
    void ReplaceSelected(const QString& text);

    QComboBox* List() const { return m_list; }
    QLineEdit* Note() const { return m_note; }

private:
    QComboBox* m_list;
    QLineEdit* m_note;
};
