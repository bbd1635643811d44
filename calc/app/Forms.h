#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

// The program's windows besides the main one. Each is created on its first reference by an
// accessor here and destroyed when closed; the next reference creates it afresh.
class Forms {
public:
    virtual ~Forms() = default;

    // Unloads every other window of the program (the main window is closing).
    void closeAll();

protected:
    // Remembers a freshly created window so closeAll reaches it.
    template <class W> W* track(W* window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_open.append(window);
        return window;
    }

private:
    QList<QPointer<QWidget>> m_open;
};
