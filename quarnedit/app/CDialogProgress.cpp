#include "CDialogProgress.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <QVBoxLayout>

CDialogProgress::CDialogProgress(QWidget* parent)
    : QDialog(parent), m_bar(new QProgressBar(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("CDialogProgress"));
    setWindowTitle(QStringLiteral("Průběh operace"));
    setModal(false);
    m_bar->setObjectName(QStringLiteral("ctl_1238"));
    m_bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setMinimumWidth(320);
}

void CDialogProgress::SetRange(int32_t lower, int32_t upper)
{
    m_bar->setRange(lower, upper);
    m_bar->repaint();
}

void CDialogProgress::SetPos(int32_t position)
{
    m_bar->setValue(position);
    m_bar->repaint();
}

void CDialogProgress::StepIt()
{
    SetPos(m_bar->value() + m_step);
}

void CDialogProgress::SetText(const QString& text)
{
    m_text->setText(text);
    m_text->repaint();
}

void CDialogProgress::OfferCancel()
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialogProgress::reject);
    layout()->addWidget(buttons);
    setWindowModality(Qt::ApplicationModal);
    m_sinceEvents.start();
}

bool CDialogProgress::CancelRequested()
{
    // Events are let through a few times a second: often enough for the
    // button to answer, seldom enough to cost the work nothing.
    constexpr qint64 kEventInterval = 50; // milliseconds
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() >= kEventInterval) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    return m_cancelRequested;
}

void CDialogProgress::reject()
{
    // The window stays until the work has stopped; the work asks.
    m_cancelRequested = true;
}

int32_t CDialogProgress::Position() const
{
    return m_bar->value();
}
