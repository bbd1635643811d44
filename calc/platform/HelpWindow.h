#pragma once
#include "Help.h"

#include <QPointer>
#include <QTextBrowser>

// The program's own help viewer: one window showing the help page at its contents.
class HelpWindow final : public Help {
public:
    ~HelpWindow() override;
    void showContents(const QString& helpFile) override;
    void close() override;
    QTextBrowser* browser() const { return m_browser; }

private:
    QPointer<QTextBrowser> m_browser;
};
