#pragma once
#include "Dialogs.h"

#include <QStringList>
#include <QTextStream>

// Message boxes printed to a stream, each text followed by a line "--"; input boxes and
// yes/no questions take the scripted answers in the order they are asked. A missing answer
// cancels an input box and answers No to a question.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs(QTextStream& out, QStringList answers) : m_out(out), m_answers(std::move(answers)) {}

    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons buttons) override
    {
        m_out << text << "\n--\n";
        if (buttons != MsgButtons::YesNo)
            return MsgAnswer::Ok;
        const std::optional<QString> answer = next();
        return answer && *answer == QLatin1String("yes") ? MsgAnswer::Yes : MsgAnswer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return next(); }

private:
    std::optional<QString> next()
    {
        if (m_answers.isEmpty())
            return std::nullopt;
        return m_answers.takeFirst();
    }

    QTextStream& m_out;
    QStringList m_answers;
};
