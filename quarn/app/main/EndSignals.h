#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (the session ends, the terminal closes, Ctrl+C
// in the terminal) reach the event loop as any other event: the handler
// only writes a byte into a socket pair, which is safe in a signal handler,
// and a notifier on its other end runs the program's end in the loop. Many
// signals before the loop reads them end it once. The handlers go again,
// the default ones back, with this object.
class EndSignals : public QObject
{
public:
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void Received();

    std::function<void()> m_onEnd;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<int> m_caught;
};
