// The yardstick: the least Qt Widgets program that maps a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(696, 200);
    window.show();
    return app.exec();
}
