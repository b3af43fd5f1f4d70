// What only the document's parts ask of it: the program's flags, the random
// generator's seed, the host's factories, the modified mark put back and the
// first new project. The rest of DocumentServices is the document's own
// operations.
#include "doc/CQuarnDoc.h"

#include "ui/Clock.h"
#include "ui/RandomGenerator.h"

#include <QDateTime>

#include <utility>

bool CQuarnDoc::IsQuiet() const { return m_context.isQuiet && m_context.isQuiet(); }

int32_t CQuarnDoc::InstanceIndex() const { return m_context.instanceIndex; }

void CQuarnDoc::SeedRandomFromClock()
{
    if (m_context.random && m_context.clock)
        m_context.random->seed(uint32_t(m_context.clock->now().toSecsSinceEpoch()));
}

void CQuarnDoc::SetHostLinkFactories(std::function<std::unique_ptr<IHostLink>()> link,
                                     HostProjectFactory project)
{
    m_context.hostLinkFactory = std::move(link);
    m_context.hostProjectFactory = std::move(project);
}

bool CQuarnDoc::HasHostLinkFactory() const { return bool(m_context.hostLinkFactory); }

bool CQuarnDoc::HasHostProjectFactory() const { return bool(m_context.hostProjectFactory); }

std::unique_ptr<IHostLink> CQuarnDoc::MakeHostLink() { return m_context.hostLinkFactory(); }

std::unique_ptr<IHostProject> CQuarnDoc::MakeHostProject() { return m_context.hostProjectFactory(); }

bool CQuarnDoc::TakeFirstNewProject() { return !std::exchange(m_newDone, true); }
