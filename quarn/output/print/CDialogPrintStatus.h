#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress of a print job (modeless) or of a long laying (application
// modal): the job, page or share done, time left, and a cancel button (or
// Escape) that sets the process-wide abort flag.
class CDialogPrintStatus final : public QDialog
{
public:
    // Shown at once; clears the abort flag.
    explicit CDialogPrintStatus(QWidget* parent, Qt::WindowModality modality = Qt::NonModal);

    void SetJob(const QString& caption, const QString& jobText);
    // The k-th of count pages is being printed.
    void ShowPage(int32_t k, int32_t count, const QString& pageText);

    static bool AbortRequested() { return s_abort; }

    void reject() override;

private:
    static inline bool s_abort = false;
    QLabel* m_job;
    QLabel* m_page;
    QLabel* m_percent;
    QProgressBar* m_progress;
};
