#pragma once

#include "CatalogReadWatch.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;

// The window a program shows while a long catalogue read runs (the check
// of a catalogue at its open): the read runs on a thread of its own while
// the GUI thread waits here, answering the window system; the window
// appears after half a second with the file's name, the share of the file
// read and Storno, and blocks every other window meanwhile. Until it shows,
// the program's windows take no input; no timer or socket of the program
// fires during the wait; a call queued before the read that would begin
// another read puts itself off (AfterCatalogReadWait). Storno stops the
// running read of that file (the file is then "not now", not refused).
// Reads that run on the GUI thread itself are not shown.
class CatalogReadWindow : public QDialog, public CatalogReadWatch
{
    Q_OBJECT
public:
    // `captionId`: the program's string "… %s …" naming the file read.
    explicit CatalogReadWindow(uint32_t captionId, QWidget* parent = nullptr);
    ~CatalogReadWindow() override;

    // How long a read runs before the window shows; shorter for tests.
    void SetShowAfter(int milliseconds) { m_showAfter = milliseconds; }

    bool Continue(const QString& path, double done) override;
    void Wait(const WatchedCatalogRead& read) override;
    // Storno, Esc or closing the window: the running read stops.
    void reject() override;

private:
    void ShowFor(const QString& path);
    void Quieted();

    uint32_t m_captionId;
    QLabel* m_caption;
    QProgressBar* m_bar;
    int m_showAfter;
    // The stop of the read waited for now; empty when none.
    std::function<void()> m_stop;
    // The window that had the input before this one showed.
    QPointer<QWidget> m_activeBefore;
};
