#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <cstdint>

class QLabel;
class QProgressBar;

// "Průběh operace": a modeless progress window for the long operations that
// run on the GUI thread. It repaints itself at once on every change and
// never processes other events, so nothing else can run meanwhile; unless
// it offers Storno: it then blocks every other window and, when asked
// whether to stop, lets the pending events through now and then.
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

    // Adds the Storno button; call before the window is shown.
    void OfferCancel();
    // Whether Storno (or Esc, or closing the window) was pressed.
    bool CancelRequested();
    // Notes the wish to stop; the window stays until the work has stopped.
    void reject() override;

private:
    QProgressBar* m_bar;
    QLabel* m_text;
    int32_t m_step = 1;
    bool m_cancelRequested = false;
    QElapsedTimer m_sinceEvents;
};
