/*
 * Joins the recorded procedure names with arrows, walking backwards so the outermost handler comes
 * first.
 */
#include "EvalError.h"

QString EvalError::source() const
{
    if (m_trace.empty())
        return m_defaultSource;
    QString s;
    for (auto it = m_trace.rbegin(); it != m_trace.rend(); ++it) {
        if (!s.isEmpty())
            s += QLatin1String("->");
        s += QLatin1String(*it);
    }
    return s;
}
