/*
 * Switches the host's multi-user mode off for the lifetime of one object and cleans up when it
 * goes. The destructor works in a fixed order: textures, mode, then the message.
 */
#include "MultiUserModeGuard.h"

#include "CDomalEventHandler.h"
#include "TextureFolder.h"

#include "DomalDispids.h"
#include "strings/ResStrings.h"
#include "HostLinkStringIds.h"

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kMultiUserOff = 0;
constexpr int32_t kMultiUserDefault = 0x1f;

} // namespace

MultiUserModeGuard::MultiUserModeGuard(CDomalEventHandler& link) : m_link(link)
{
    m_link.Application().Put(dispid::IDomal::MultiUserMode, Variant(kMultiUserOff));
}

MultiUserModeGuard::~MultiUserModeGuard()
{
    if (m_deleteTextures)
        DeleteTextures(m_link.TextureFolder(), m_link.BmpTextures(), m_link.Environment().log);
    // The mode is put back before the message, so the user reads it with the host already switched
    // back.
    m_link.Application().Put(dispid::IDomal::MultiUserMode, Variant(kMultiUserDefault));
    if (!m_failure.isEmpty() && m_link.Environment().ui)
        m_link.Environment().ui->messageText(
            LoadStr(kStrError) + QStringLiteral(": Domal call failed (%1)").arg(m_failure), MessageIcon::Stop);
}

void MultiUserModeGuard::ReportFailure(const QString& member)
{
    // Later failures are dropped, since they may only follow from the first.
    if (m_failure.isEmpty())
        m_failure = member;
}
