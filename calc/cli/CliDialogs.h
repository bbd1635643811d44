#pragma once
#include "Dialogs.h"
#include <QTextStream>

// The command line's message boxes: their text goes to stderr, questions are answered yes.
class CliDialogs final : public Dialogs {
public:
    explicit CliDialogs(QTextStream& err) : m_err(err) {}
    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons buttons) override
    {
        m_err << text << '\n';
        m_err.flush();
        ++m_shown;
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    int shown() const { return m_shown; }

private:
    QTextStream& m_err;
    int m_shown = 0;
};
