/*
 * Passes the url to the desktop's handler and returns Qt's result.
 */
#include "DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopShell::open(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}
