#pragma once
#include "Help.h"

#include <QPointer>
#include <QTextBrowser>

class QMainWindow;

// The program's own help viewer: one window showing the help page at its contents. The page
// sits in a window of its own, which screen readers find by its title and Escape closes.
class HelpWindow final : public Help {
public:
    ~HelpWindow() override;
    void showContents(const QString& helpFile) override;
    void close() override;
    QTextBrowser* browser() const { return m_browser; }

private:
    QPointer<QMainWindow> m_window;
    QPointer<QTextBrowser> m_browser;
};
