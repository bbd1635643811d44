// The yardstick: the least Qt Widgets program with the same kinds of widgets as the main
// window, at its size: an entry line, a large label, Chinese text, and a two-column list with
// a header.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(696, 200);

    auto* entry = new QLineEdit(&window);
    entry->setGeometry(27, 33, 289, 20);
    auto* result = new QLabel(QStringLiteral("0"), &window);
    result->setGeometry(41, 54, 277, 25);
    QFont large = result->font();
    large.setPointSize(16);
    result->setFont(large);
    auto* chinese = new QLabel(QStringLiteral("小数位:2"), &window);
    chinese->setGeometry(266, 114, 49, 13);
    chinese->setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 8));

    auto* list = new QTreeWidget(&window);
    list->setGeometry(362, 13, 322, 155);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("表达式"), QStringLiteral("结果")});
    list->header()->setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));

    entry->setFocus();
    window.show();
    return app.exec();
}
