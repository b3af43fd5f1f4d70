#pragma once

#include <QAbstractScrollArea>
#include <QRect>

class QSizeGrip;

// A window whose content may be larger than itself: the content scrolls in
// steps of 8 pixels across and 4 pixels down, and a size grip sits in the
// bottom-right corner. Children are placed on Content(). The ranges compare
// the content with the whole window.
class CScrollDialog : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kHorizontalStep = 8;
    static constexpr int kVerticalStep = 4;
    static constexpr int kHorizontalPage = 8; // steps

    explicit CScrollDialog(QWidget* parent = nullptr);

    // The content takes the window's client rectangle; from here on sizes
    // and content changes scroll home and recompute the ranges.
    void InitDialog();
    void SetContentRect(const QRect& rect);
    const QRect& ContentRect() const { return m_contentRect; }
    QWidget* Content() const { return m_content; }

    // Back to position 0 in both directions.
    void ScrollHome();
    void UpdateScrollBars();

    int HorizontalRange() const { return m_hRange; }
    int VerticalRange() const { return m_vRange; }
    int HorizontalPosition() const { return m_hPos; }
    int VerticalPosition() const { return m_vPos; }
    QSizeGrip* SizeGrip() const { return m_sizeGrip; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QWidget* m_content;
    QSizeGrip* m_sizeGrip;
    QRect m_contentRect;
    int m_hRange = 0;
    int m_vRange = 0;
    int m_hPos = 0;
    int m_vPos = 0;
    bool m_initialised = false;
};
