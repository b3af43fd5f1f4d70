#pragma once

#include "CatalogReadWatch.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdint>

class QLabel;
class QProgressBar;

// The window a program shows while a catalogue read of its GUI thread runs
// long (the check of a catalogue at its open, a bar's read of a large
// catalogue): it appears after half a second with the file's name, the
// share of the file read and Storno, blocks every other window meanwhile
// and lets its own painting and input through a few times a second, so the
// program answers (no timer or socket, which could start another read on
// the connection inside the read). It goes when the reads have stopped
// coming. Storno stops the running read of
// that file (the file is then "not now", not refused).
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
    // Storno, Esc or closing the window: the running read stops.
    void reject() override;

private:
    void Quieted();

    uint32_t m_captionId;
    QLabel* m_caption;
    QProgressBar* m_bar;
    QString m_path;
    int m_showAfter;
    // Since the reads began to come without a pause.
    QElapsedTimer m_busy;
    // Restarted at every call: once it runs out, the reads have stopped.
    QTimer m_quiet;
    bool m_stopRequested = false;
    // The window that had the input before this one showed.
    QPointer<QWidget> m_activeBefore;
};
