/*
 * Closes the tracked windows that still exist.
 */
#include "Forms.h"

void Forms::closeAll()
{
    // Works on a copy, so the list may change while windows close.
    const auto open = m_open;
    m_open.clear();
    for (const QPointer<QWidget>& w : open)
        if (w)
            w->close();
}
