#pragma once

#include <QMetaObject>
#include <QObject>

class CMainFrame;
class IProjectDocument;

// The program's end when something outside it ends it: the host, a signal
// of the session, the display. One rule for each: the program never ends
// over unsaved work unless the work is stored (the project, the host side,
// or the autosave copy the next start offers) or the user said Ne to it;
// where no copy can be kept it stays open with the work and says why.
//
// It never ends the program from inside a modal loop (a question, a
// dialog, the save's error box): the code that opened that loop would
// carry on over a program already gone. The end waits until the event loop
// is back at the top, then closes the main window; a close already running
// decides again itself when its box returns.
class ProgramEnd : public QObject
{
public:
    explicit ProgramEnd(CMainFrame& frame);
    void SetDocument(IProjectDocument* document) { m_document = document; }

    // The host has ended. The frame closes (the document keeps the work as
    // the autosave copy, CQuarnDoc::SaveModified) and the program ends; a
    // close refused leaves the window shown, as the host is no longer there
    // to show anything.
    void HostEnded();
    // The session asks the program to end (SIGTERM, SIGHUP, SIGINT): the
    // work is kept as the autosave copy at once (a kill may follow), then
    // the program ends without a question once no modal loop runs. Where
    // the copy cannot be kept, the program stays open and says why. During
    // a laying the request waits for its end: the half-laid project is no
    // copy to keep.
    void EndRequested();
    // The process ends now, with nothing on the screen any more (the
    // display is gone): the work kept as the autosave copy, no box shown.
    // The caller has silenced the user interface.
    void KeepWorkAtAbruptEnd();

    // The host is gone: the window's own close button ends the program as
    // a close of the program's own does, since no host will close it.
    bool HostHasEnded() const { return m_hostEnded; }
    // For the frame's close: a close running now (its question may stand).
    void CloseStarted() { m_closing = true; }
    // The close's outcome: what the host's end or a request waited for
    // happens now.
    void CloseDecided(bool accepted);
    // The close goes on without a question: the work was kept.
    bool EndsUnasked() const { return m_unasked; }
    // The work's newest state kept for such a close; false, the reason
    // shown and the program staying, when it cannot be.
    bool KeepWorkForUnaskedEnd();

private:
    // The event loop runs at its top: no modal loop (a box, a dialog, a
    // menu) stands inside it, and no laying lets events in from its
    // progress.
    bool AtTheTop() const;
    // Runs End once the event loop is back at the top; at once when it is.
    void EndAtTheTop();
    void End();

    CMainFrame& m_frame;
    IProjectDocument* m_document = nullptr;
    bool m_closing = false;
    bool m_hostEnded = false;
    bool m_unasked = false;
    bool m_keeping = false;
    // The session's request came during a laying: it goes on at the top.
    bool m_requestWaits = false;
    QMetaObject::Connection m_waiting;
};
