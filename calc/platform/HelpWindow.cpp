/*
 * Keeps at most one browser window, made on the first request and reused while it lives.
 */
#include "HelpWindow.h"
#include "FontMap.h"

#include <QFileInfo>
#include <QUrl>

HelpWindow::~HelpWindow()
{
    delete m_browser;
}

void HelpWindow::showContents(const QString& helpFile)
{
    if (!m_browser) {
        m_browser = new QTextBrowser;
        // Closing deletes the browser, which clears the QPointer, so a later showContents() builds
        // a new one.
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        // The calculator stays on top of ordinary windows; its help must not open behind it.
        m_browser->setWindowFlag(Qt::WindowStaysOnTopHint);
        m_browser->setWindowTitle(QStringLiteral("numbrix3 帮助"));
        m_browser->setFont(FontMap::chinese(10));
        m_browser->setOpenExternalLinks(true);
        m_browser->resize(640, 520);
    }
    // A missing file still opens the window, with a message naming the path that was tried.
    if (QFileInfo::exists(helpFile))
        m_browser->setSource(QUrl::fromLocalFile(helpFile));
    else
        m_browser->setPlainText(QStringLiteral("找不到帮助文件：") + helpFile);
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}

void HelpWindow::close()
{
    if (m_browser)
        m_browser->close();
}
