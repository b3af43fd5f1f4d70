#include "CDialogProgress.h"

#include <QLabel>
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

int32_t CDialogProgress::Position() const
{
    return m_bar->value();
}
