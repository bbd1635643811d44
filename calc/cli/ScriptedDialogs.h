#pragma once
#include "Dialogs.h"

#include <QLocale>
#include <QStringList>
#include <QTextStream>
#include <cmath>

// Message boxes printed to a stream, each text followed by a line "--"; input boxes and
// yes/no questions take the scripted answers in the order they are asked. A missing answer
// cancels an input box and answers No to a question.
//
// A script cannot correct an answer as a user at the window can, so the first of these ends
// the conversation (every later box cancelled and not printed) and is kept as failure():
// an answer to a question that is not yes or no (in any letter case), an answer to an input
// box that is neither empty nor a number, a message that asks for an answer again, and a
// message of the routine's refusal (titled "提示", or "数据无理。"). After the routine,
// finish() adds a routine that stopped without a result after its last answered input box
// (it refused an answer silently) and answers left over.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs(QTextStream& out, QStringList answers) : m_out(out), m_answers(std::move(answers)) {}

    MsgAnswer message(const QString& text, const QString& title, MsgIcon, MsgButtons buttons) override
    {
        const MsgAnswer cancelled = buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
        if (!m_failure.isEmpty())
            return cancelled;
        m_out << text << "\n--\n";
        // The one question a routine may ask before its result is its timing question; a
        // message, or a later question (which shows the result), is a result.
        if (buttons != MsgButtons::YesNo || ++m_questions > 1)
            m_resultSinceInput = true;
        if (title == u"提示" || text == u"数据无理。") {
            fail(QStringLiteral("the routine refused the answers: ") + text);
            return cancelled;
        }
        if (buttons != MsgButtons::YesNo) {
            m_messageSinceInput = true;
            return MsgAnswer::Ok;
        }
        const std::optional<QString> answer = next();
        if (!answer)
            return MsgAnswer::No;
        if (answer->compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return MsgAnswer::Yes;
        if (answer->compare(QLatin1String("no"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("answer %1 is neither yes nor no: %2").arg(m_taken).arg(*answer));
        return MsgAnswer::No;
    }

    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        if (!m_failure.isEmpty())
            return std::nullopt;
        if (m_messageSinceInput && m_taken > 0) {
            fail(QStringLiteral("the routine refused answer %1: %2").arg(m_taken).arg(m_lastAnswer));
            return std::nullopt;
        }
        const std::optional<QString> answer = next();
        if (answer && !answer->isEmpty() && !isNumber(*answer)) {
            fail(QStringLiteral("answer %1 is not a number: %2").arg(m_taken).arg(*answer));
            return std::nullopt;
        }
        m_messageSinceInput = false;
        if (answer)
            m_resultSinceInput = false;
        return answer;
    }

    // After the routine returned: why the run failed, or empty.
    QString finish()
    {
        if (!m_failure.isEmpty())
            return m_failure;
        if (!m_ranOut && !m_resultSinceInput && m_taken > 0)
            return QStringLiteral("the routine refused the answers");
        if (!m_answers.isEmpty())
            return QStringLiteral("answers left over: ") + m_answers.join(u' ');
        return {};
    }

private:
    static bool isNumber(const QString& text)
    {
        bool ok = false;
        const double value = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(value);
    }

    std::optional<QString> next()
    {
        if (m_answers.isEmpty()) {
            m_ranOut = true;
            return std::nullopt;
        }
        ++m_taken;
        m_lastAnswer = m_answers.takeFirst();
        return m_lastAnswer;
    }

    void fail(const QString& why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
    }

    QTextStream& m_out;
    QStringList m_answers;
    QString m_lastAnswer;
    QString m_failure;
    int m_taken = 0;
    bool m_ranOut = false;
    int m_questions = 0;
    bool m_resultSinceInput = false;  // a result was printed after the last answered input box
    bool m_messageSinceInput = false; // a message (not a question) followed the last input box
};
