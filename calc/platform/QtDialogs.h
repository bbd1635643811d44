#pragma once
#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

// Message and input boxes on Qt Widgets, over the program's active window.
class QtDialogs final : public Dialogs {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> saveFileName(const QString& title, const QString& suggestedName, const QString& filters,
                                        QString* chosenFilter) override;

private:
    QWidget* owner();

    QPointer<QWidget> m_lastOwner;
};

// While one lives, boxes open over `window` when it is shown, whatever window is active: a
// window's own message right after it is shown, before the window manager activates it.
class DialogOwnerScope {
public:
    explicit DialogOwnerScope(QWidget* window);
    ~DialogOwnerScope();
    DialogOwnerScope(const DialogOwnerScope&) = delete;
    DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;

    static QWidget* current();

private:
    QPointer<QWidget> m_previous;
};
