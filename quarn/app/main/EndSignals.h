#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM and SIGHUP (the session ends, the terminal closes) reach the event
// loop as any other event: the handler only writes a byte into a socket
// pair, which is safe in a signal handler, and a notifier on its other end
// runs the program's end in the loop. The handlers go again, the default
// ones back, with this object.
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
};
