#include "ModuleMessage.h"

#include <MessageSink.h>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace lunavex {

void showModuleMessage(const QString& text)
{
    if (component::deliverToSink(kModuleName, text))
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::NoIcon, kModuleName, text, QMessageBox::Ok);
        box.exec();
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace lunavex
