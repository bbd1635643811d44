// The main window as a whole: loading, activation, the command labels, the pop-up menus, closing.
#include "ExpressionForm.h"
#include "Forms.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>

// The artwork is compiled into this static library; its resources need an explicit start.
static void initImages() { Q_INIT_RESOURCE(images); }

namespace {
constexpr int kLargeWidthTwips = 10440;
constexpr int kLargeHeightTwips = 3000;
} // namespace

ExpressionForm::ExpressionForm(ProgramValues& values, Platform& platform, Forms* forms, QWidget* parent)
    : QWidget(parent)
    , m_values(values)
    , m_platform(platform)
    , m_forms(forms)
    , m_player(platform.soundLibrary, platform.sound)
{
    initImages();
    createControls();
    qApp->installEventFilter(this);
    Form_Load();
}

ExpressionForm::~ExpressionForm()
{
    qApp->removeEventFilter(this);
    releaseSoundLibrary();
}

void ExpressionForm::Form_Load()
{
    // Steps in their order; the column headers come from the tape model.
    ProcessVoiceOn = true;
    ResultVoiceOn = true;
    m_helpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nbx3Help.html"));
    resize(twips(kLargeWidthTwips), twips(kLargeHeightTwips));
    Shape1->move(Shape1->x(), twips(360));
    m_values.DecimalPlaces = 2;
    writeClock();
    Timer3->start();
    // Last step, after the first frame: the check of the file and the device check (which
    // starts the sound system) need not hold up the first sight of the window.
    WindowHelpers::afterFirstPaint(this, [this] { loadSoundLibrary(); });
}

void ExpressionForm::loadSoundLibrary()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const int error = m_platform.soundLibrary.load(folder + QStringLiteral("RESOURCE.dll"));
    if (error != 0) {
        m_platform.dialogs.message(QStringLiteral("Failed to load the specified library with error code ") +
                                       QString::number(error),
                                   AppTitle, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (m_platform.sound.outputDeviceCount() < 1)
        m_platform.dialogs.message(QStringLiteral("声卡设置有问题..."), AppTitle, MsgIcon::None, MsgButtons::Ok);
}

void ExpressionForm::releaseSoundLibrary()
{
    if (m_platform.soundLibrary.isLoaded())
        m_platform.soundLibrary.release();
}

void ExpressionForm::writeClock()
{
    // The general date form: short date, then long time.
    const QLocale locale;
    const QDateTime now = m_platform.clock.now();
    // Qt's long time form carries the time zone, which the general date form does not.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(u't').trimmed();
    lblGroup[3]->setText(locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), timeFormat));
}

void ExpressionForm::Timer3_Timer() { writeClock(); }

void ExpressionForm::Form_Activate() { WindowHelpers::MakeTopmost(this); }

void ExpressionForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void ExpressionForm::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    if (m_forms)
        m_forms->closeAll();
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    releaseSoundLibrary();
    event->accept();
}

void ExpressionForm::lblGroup_Click(int index)
{
    switch (index) {
    case 4: emit windowRequested(QStringLiteral("clock")); break;
    case 5: emit windowRequested(QStringLiteral("calendar")); break;
    case 6: close(); break;
    case 7: mnuHelp->popup(QCursor::pos()); break;
    case 9: mnuTool->popup(QCursor::pos()); break;
    case 8:  // small window
    case 10: // background switch
    case 11: // minimise
    case 12: // record-window toggle
        emit windowRequested(QStringLiteral("mode:%1").arg(index));
        break;
    default: break;
    }
}

void ExpressionForm::mnuHelpForm_Click()
{
    WindowHelpers::MakeNotTopmost(this);
    showHelp();
}

void ExpressionForm::showHelp() { m_platform.help.showContents(m_helpFile); }

void ExpressionForm::mnuAbout_Click() { emit windowRequested(QStringLiteral("tools:about")); }
void ExpressionForm::mnuFormula_Click() { emit windowRequested(QStringLiteral("tools:0")); }
void ExpressionForm::mnuCaiWu_Click() { emit windowRequested(QStringLiteral("tools:1")); }
void ExpressionForm::mnuEquation_Click() { emit windowRequested(QStringLiteral("tools:2")); }
void ExpressionForm::mnuUnit_Click() { emit windowRequested(QStringLiteral("convert")); }

void ExpressionForm::mousePressEvent(QMouseEvent* event)
{
    // The borderless window is moved by dragging its background.
    WindowHelpers::startDrag(this, event->globalPosition().toPoint());
    event->accept();
}

bool ExpressionForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn &&
        type != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;

    if (type == QEvent::FocusIn) {
        if (widget == ExprText)
            ExprText_GotFocus();
        else if (widget == ListView1)
            ListView1_GotFocus();
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        if (widget == ListView1->viewport()) {
            auto* e = static_cast<QMouseEvent*>(event);
            ListView1_MouseDown(e->button(), e->globalPosition().toPoint());
        }
        return false;
    }

    auto* key = static_cast<QKeyEvent*>(event);
    // A key the focused control ignores travels on to its parents: handle it once.
    const bool propagated = key == m_lastKeyEvent && m_lastKeyReceiver && widget != m_lastKeyReceiver &&
                            widget->isAncestorOf(m_lastKeyReceiver);
    if (propagated)
        return false;
    m_lastKeyEvent = key;
    m_lastKeyReceiver = widget;
    // F1 opens the help in every window of the program.
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1) {
        showHelp();
        return true;
    }
    // Keyboard preview: the window sees its keys before the focused control.
    if (widget->window() != this || m_closing)
        return false;
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            Form_KeyUp(key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : key->key());
        return false;
    }
    Form_KeyDown(key->key());
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    if (enter) {
        Form_KeyPress(13);
        return true; // the entry box throws Enter away
    }
    if (key->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return true;
    }
    if (text.size() == 1 && (text[0].isPrint() || text[0] == u'\b'))
        Form_KeyPress(text[0].unicode());
    return false;
}
