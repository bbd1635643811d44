#include "frmClock.h"
#include "FittedText.h"
#include "TimeDisplay.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QLocale>

namespace {

const QString kNotSynced = QStringLiteral("?");

// A fixed-size window: a title with minimise and close, nothing to maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

} // namespace

frmClock::frmClock(Clock& clock, SystemClock& systemClock, QWidget* mainWindow, bool closeAfterSync, TimeServer server)
    : QWidget(nullptr, kWindowFlags),
      m_clock(clock),
      m_session(systemClock, std::move(server)),
      m_mainWindow(mainWindow),
      m_closeAfterSyncRequested(closeAfterSync)
{
    createControls();
    WindowHelpers::closeOnEscape(this);
    connect(&m_session, &SyncSession::statusChanged, this, &frmClock::showStatus);
    connect(&m_session, &SyncSession::clockSet, this, &frmClock::showTimeDisplay);
    Form_Load();
}

frmClock::~frmClock() = default;

void frmClock::Form_Load()
{
    CloseAfterSync = m_closeAfterSyncRequested;
    Timer3->start(kTimer3Interval);
    WindowHelpers::placeBelow(this, m_mainWindow);
}

void frmClock::Form_Unload() { m_session.stop(); }

void frmClock::ButtonCheck_Click()
{
    SyncTickCount = 6;
    Timer3_Timer();
}

void frmClock::ButtonExit_Click() { close(); }

void frmClock::Timer1_Timer()
{
    if (CurrentSystemTime->text() != kNotSynced)
        showTimeDisplay();
}

void frmClock::Timer3_Timer()
{
    ++SyncTickCount;
    if (SyncTickCount < kTicksBeforeSync)
        return;
    SyncTickCount = 0;
    Timer3->stop();
    QPointer<frmClock> alive(this);
    const SyncResult result = m_session.SyncClock();
    // A request made while a sync runs is ignored whole: that sync closes the window when done.
    if (!alive || result.outcome == SyncResult::Outcome::Busy)
        return;
    if (CloseAfterSync)
        close();
}

void frmClock::showStatus(const QString& text)
{
    FittedText::setOneLine(lblError, text);
    lblError->announce();
}

// A long date in a wordy language gets a smaller font rather than being cut off.
void frmClock::showTimeDisplay() { FittedText::setOneLine(CurrentSystemTime, timeDisplay(m_clock.now(), QLocale())); }

void frmClock::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    Form_Unload();
    event->accept();
}
