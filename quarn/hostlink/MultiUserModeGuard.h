#pragma once

#include <QString>

class CDomalEventHandler;

// A transfer or a deletion in the host runs with the host's multi-user
// behaviour off (IDomal::MultiUserMode 0). However the operation ends, the
// guard switches it back on (0x1f), deletes the transfer's textures when
// asked, and shows a host call that failed on the way, once.
class MultiUserModeGuard
{
public:
    explicit MultiUserModeGuard(CDomalEventHandler& link);
    ~MultiUserModeGuard();
    MultiUserModeGuard(const MultiUserModeGuard&) = delete;
    MultiUserModeGuard& operator=(const MultiUserModeGuard&) = delete;

    void DeleteTexturesOnExit() { m_deleteTextures = true; }
    // The first failed host call, by member ("IObject3D.Delete").
    void ReportFailure(const QString& member);

private:
    CDomalEventHandler& m_link;
    bool m_deleteTextures = false;
    QString m_failure;
};
