#pragma once

#include <QDialog>

#include <functional>

class CTileEntryList;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace platform {
class UiServices;
}

// "Hledání v seznamu dlaždic": the modeless search of the visible tiles by
// designation or catalogue number. It keeps its values while hidden.
class CDialogFind : public QDialog {
    Q_OBJECT
public:
    // showRow: selects and shows the row found.
    CDialogFind(platform::UiServices& ui, CTileEntryList& entries, std::function<void(int)> showRow,
                QWidget* parent = nullptr);

    // "Najít další".
    void FindNext();

protected:
    // The dialog opens ready for typing: the focus in the text field, its
    // old text selected.
    void showEvent(QShowEvent* event) override;

private:
    void NewSearch();

    platform::UiServices& m_ui;
    CTileEntryList& m_entries;
    std::function<void(int)> m_showRow;
    QRadioButton* m_supplyNumber = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeString = nullptr;
    QCheckBox* m_searchUp = nullptr;
};
