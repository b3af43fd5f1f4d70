// The least a Qt widgets program does to show a window: the reference that
// bench/first-window measures the program's first window against.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.showMaximized();
    return application.exec();
}
