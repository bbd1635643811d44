#include "HelpWindow.h"
#include "FontMap.h"
#include "WindowHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>
#include <WholeFile.h>

namespace {

// Far above the help page and its pictures; a page past it is not ours.
constexpr qint64 LargestPage = 512 * 1024;
constexpr qint64 LargestPicture = 4 * 1024 * 1024;

} // namespace

// Loads only regular files inside the help page's own folder, each under its limit, read
// without blocking: a page that names a device, a FIFO or a file elsewhere gets nothing.
class HelpBrowser final : public QTextBrowser {
public:
    void setFolder(const QString& folder) { m_folder = QDir(folder).canonicalPath(); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? QUrl::fromLocalFile(m_folder + QLatin1Char('/')).resolved(name) : name;
        if (!url.isLocalFile() || m_folder.isEmpty())
            return {};
        const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (!file.startsWith(m_folder + QLatin1Char('/')))
            return {};
        QByteArray bytes;
        QString why;
        const qint64 limit = type == QTextDocument::ImageResource ? LargestPicture : LargestPage;
        if (component::readWholeFile(file, limit, &bytes, &why) != component::ReadResult::Ok)
            return {};
        return bytes;
    }

private:
    QString m_folder;
};

HelpWindow::~HelpWindow()
{
    delete m_window;
}

void HelpWindow::showContents(const QString& helpFile)
{
    if (!m_window) {
        // Closing only hides it: F1 straight after Escape must not meet a window on its way out.
        m_window = new QMainWindow;
        // The calculator stays on top of ordinary windows; its help must not open behind it.
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint);
        m_window->setWindowTitle(QStringLiteral("numbrix3 帮助"));
        m_window->resize(640, 520);
        WindowHelpers::closeOnEscape(m_window);
        m_browser = new HelpBrowser;
        m_browser->setFont(FontMap::chinese(10));
        m_browser->setOpenExternalLinks(true);
        m_browser->setAccessibleName(QStringLiteral("帮助内容"));
        m_window->setCentralWidget(m_browser);
        m_window->setFocusProxy(m_browser);
    }
    static_cast<HelpBrowser*>(m_browser.data())->setFolder(QFileInfo(helpFile).absolutePath());
    QByteArray page;
    QString why;
    switch (component::readWholeFile(helpFile, LargestPage, &page, &why)) {
    case component::ReadResult::Ok:
        m_browser->setSource(QUrl::fromLocalFile(QFileInfo(helpFile).canonicalFilePath()));
        break;
    case component::ReadResult::Missing:
        m_browser->setPlainText(QStringLiteral("找不到帮助文件：") + helpFile);
        break;
    case component::ReadResult::Failed:
        m_browser->setPlainText(QStringLiteral("无法打开帮助文件：%1 %2").arg(helpFile, why));
        break;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_browser->setFocus();
}

void HelpWindow::close()
{
    if (m_window)
        m_window->close();
}
