#pragma once

#include "DispatchObject.h"

#include <QUuid>

class CDomalEventHandler;

// The link's sink for the host's 52 events. ProgramExit ends the connection
// and ProjectClosed marks the project closed; the others are answered
// without effect, their in/out arguments as the host passed them. The bus
// hands the sink to the host's connection alone, so only the host's unique
// bus name can call it.
class DomalEventSink final : public platform::DispatchObject
{
public:
    // The event interface's identifier.
    static QUuid EventInterface();

    // Without a link (null) every event is answered without effect.
    explicit DomalEventSink(CDomalEventHandler* link);
    // The link goes before the sink that the host may still hold.
    void Detach() { m_link = nullptr; }

    // The two events that act here.
    void ProgramExit();
    void ProjectClosed();

private:
    CDomalEventHandler* m_link;
};
