/*
 * Shows how far a job has come and takes the user's cancel. The constructor shows the window
 * without waiting; the job then reports through SetJob and ShowPage and polls AbortRequested,
 * while reject sets the flag it reads.
 */
#include "CDialogPrintStatus.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDialogPrintStatus::CDialogPrintStatus(QWidget* parent, Qt::WindowModality modality)
    : QDialog(parent), m_job(new QLabel(this)), m_page(new QLabel(this)), m_percent(new QLabel(this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("printStatus"));
    // The flag is shared by all dialogs and outlives them: left set, it would stop the next job at
    // once.
    s_abort = false;
    m_progress->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialogPrintStatus::reject);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(m_job), static_cast<QWidget*>(m_page),
                            static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_percent),
                            static_cast<QWidget*>(buttons)})
        layout->addWidget(widget);
    setWindowModality(modality);
    show();
}

void CDialogPrintStatus::SetJob(const QString& caption, const QString& jobText)
{
    setWindowTitle(caption);
    m_job->setText(jobText);
    // Painted at once, as a busy job may not return to the event loop soon.
    repaint();
}

void CDialogPrintStatus::ShowPage(int32_t k, int32_t count, const QString& pageText)
{
    m_progress->setRange(0, count);
    m_progress->setValue(k);
    // Whole per cent, cut: page 2 of 3 shows 66. A count of 0 shows 100 instead of dividing by
    // zero.
    m_percent->setText(QStringLiteral("%1 %").arg(count > 0 ? 100 * k / count : 100));
    m_page->setText(pageText);
    repaint();
}

void CDialogPrintStatus::reject()
{
    s_abort = true;
    QDialog::reject();
}
