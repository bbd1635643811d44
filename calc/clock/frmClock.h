#pragma once
#include "Clock.h"
#include "ClockSettings.h"
#include "FormLabel.h"
#include "SyncSession.h"
#include "SystemClock.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// The time synchronisation window: asks the time server for the time, sets the computer's
// clock from the reply and then shows a running date and time. The exchange itself is the
// SyncSession's; this window wires its controls and timers to it. Layout in frmClockLayout.cpp.
class frmClock : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed) // for the program, which loads this window from a module
public:
    // `mainWindow` is the window it opens below (nullptr: wherever the window system puts
    // it); the display reads the time from `clock`; `systemClock` sets the computer's clock.
    // `closeAfterSync` comes from closeAfterSyncRequested(QCoreApplication::arguments()).
    frmClock(Clock& clock, SystemClock& systemClock, QWidget* mainWindow = nullptr, bool closeAfterSync = false,
             TimeServer server = TimeServer::fromEnvironment());
    ~frmClock() override;

    bool isClosed() const { return m_closed; }
    SyncSession& session() { return m_session; }

    // Controls, by their form names.
    FormLabel* Label1 = nullptr;
    QList<QFrame*> Line1;
    FormLabel* CurrentSystemTime = nullptr;
    FormLabel* lblError = nullptr;
    QPushButton* ButtonCheck = nullptr;
    QPushButton* ButtonExit = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;

    // Window state; the sync's own state (SyncBusy, ReplyTimedOut, LastSocketError) is the session's.
    qint16 SyncTickCount = 0;
    bool CloseAfterSync = false;

    static constexpr int kTimer3Interval = 60000;
    static constexpr int kTicksBeforeSync = 5;

public slots:
    void Form_Load();
    void Form_Unload();
    void ButtonCheck_Click();
    void ButtonExit_Click();
    void Timer1_Timer();
    void Timer3_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (frmClockLayout.cpp).
    void createControls();
    FormLabel* addLabel(const QRect& twipsGeometry, const QFont& font);
    QPushButton* addButton(const QRect& twipsGeometry, const QString& text);
    void addEtchedLine(QPoint fromTwips, int toXTwips, QPalette::ColorRole role);

    void showStatus(const QString& text);
    void showTimeDisplay();

    Clock& m_clock;
    SyncSession m_session;
    QPointer<QWidget> m_mainWindow;
    bool m_closeAfterSyncRequested;
    bool m_closed = false;
};
