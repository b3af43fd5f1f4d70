#pragma once

#include <QString>

// What the document asks of the link to the host program. The link lives
// above the document (quarn/hostlink) and is handed to it in host-macro mode.
class IHostLink
{
public:
    virtual ~IHostLink() = default;
    // A text in the host's status line.
    virtual void SetStatusText(const QString& text) = 0;
};
