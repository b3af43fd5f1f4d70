#pragma once

#include <QSplashScreen>

#include <memory>

class QPixmap;

// The splash window: a picture centred on the screen that the user can drag
// aside but not close; only the program closes it, when the start-up is
// over.
class CSplashWnd : public QSplashScreen {
    Q_OBJECT
public:
    explicit CSplashWnd(const QPixmap& picture);

    // From now on a close request closes the window.
    void SetClosable() { m_closable = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_closable = false;
};

// The splash screen of the start-up. It lives on the GUI thread, from the
// start-up's step before the main window is built until the end of the
// start-up, as the splash thread of the other system did; the start-up lets
// it paint while it waits.
class CSplashThread {
public:
    // Bitmap 288, 289 in host-macro mode (QuarnEdit and the importer have
    // their own). The picture is the bundle's "bitmaps/<id>.png"; a missing
    // picture gives an empty window.
    static constexpr int kBitmap = 288;
    static constexpr int kBitmapHostMacro = 289;

    explicit CSplashThread(const QPixmap& picture);
    ~CSplashThread();

    // Shows the splash; false when it cannot be shown.
    bool Start();
    // Closes it for good.
    void Close();

    CSplashWnd* Window() const { return m_window.get(); }

private:
    std::unique_ptr<CSplashWnd> m_window;
};
