#pragma once
#include "Dialogs.h"
#include "Subcommand.h"

// The command line's message boxes: each text is an error on stderr ("nbx3: ", then where it
// arose, such as "line 3: "); questions are answered yes.
class CliDialogs final : public Dialogs {
public:
    explicit CliDialogs(QTextStream& err) : m_err(err) {}
    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons buttons) override
    {
        reportError(m_err, text, m_where);
        ++m_shown;
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    int shown() const { return m_shown; }
    // What the following messages arose from, such as "line 3: "; empty for none.
    void setWhere(const QString& where) { m_where = where; }

private:
    QTextStream& m_err;
    QString m_where;
    int m_shown = 0;
};
