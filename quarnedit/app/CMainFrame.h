#pragma once

#include "EditorContext.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMainWindow>

#include <functional>

class CFilterToolbar;
class CMainToolBar;
class CQuarnEditDoc;
class CQuarnEditView;

namespace platform {
class ResourceBundle;
}

// The editor's main window: the menu, the main tool bar with the
// viewing-language combo, the filter bar below it, the status bar and the
// view. Commands go to the view first; the frame keeps the bar toggles and
// help, the application About and Exit. One update pass enables every
// command after each command and change of state.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(const EditorContext& context, const platform::ResourceBundle& bundle, CQuarnEditDoc& document,
               QFont comboFont);
    ~CMainFrame() override;

    // Menu, bars and status bar from the bundle; false when one is missing.
    bool Create();
    // The view becomes the frame's central widget.
    void SetView(CQuarnEditView* view);
    // The application's About command.
    void SetAboutHandler(std::function<void()> handler) { m_about = std::move(handler); }

    // The main bar at the top, the filter bar directly below it.
    void DockToolBars();
    void RunCommand(int commandId);
    void UpdateCommandUi();

    CMainToolBar* MainToolBar() const { return m_mainBar; }
    CFilterToolbar* FilterToolBar() const { return m_filterBar; }
    CQuarnEditView* View() const { return m_view; }
    QAction* Action(int commandId) const { return m_actions.value(commandId); }
    // A picture of the bundle ("bitmaps/<id>.png"); null when it lacks it.
    QImage Bitmap(int bitmapId) const;

    // Set by the view's first focus.
    bool firstFocusDone = false;

private:
    QAction* ActionFor(int commandId);
    bool LoadButtons(QToolBar& bar, int resourceId);
    bool HandleFrameCommand(int commandId);
    void ShowTitle(const QString& documentTitle);

    EditorContext m_context;
    const platform::ResourceBundle& m_bundle;
    QFont m_comboFont;
    CMainToolBar* m_mainBar = nullptr;
    CFilterToolbar* m_filterBar = nullptr;
    CQuarnEditView* m_view = nullptr;
    QHash<int, QAction*> m_actions;
    QHash<int, QString> m_menuTexts;
    QHash<int, QIcon> m_icons;
    std::function<void()> m_about;
};
