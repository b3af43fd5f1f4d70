#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;

// "Průběh operace": a modeless progress window for the long operations that
// run on the GUI thread. It repaints itself at once on every change and
// never processes other events, so nothing else can run meanwhile.
class CDialogProgress : public QDialog {
    Q_OBJECT
public:
    explicit CDialogProgress(QWidget* parent = nullptr);

    void SetRange(int32_t lower, int32_t upper);
    void SetStep(int32_t step) { m_step = step; }
    void SetPos(int32_t position);
    void StepIt();
    void SetText(const QString& text);

    int32_t Position() const;

private:
    QProgressBar* m_bar;
    QLabel* m_text;
    int32_t m_step = 1;
};
