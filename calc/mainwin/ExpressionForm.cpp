// The main window as a whole: loading, activation, the command labels, the pop-up menus, closing.
#include "ExpressionForm.h"
#include "ControlIndices.h"
#include "FittedText.h"
#include "LocaleFormats.h"
#include "ProgramFiles.h"
#include "TapeVoice.h"
#include "WindowDirectory.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "WindowModes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>

// The artwork is compiled into this static library; its resources need an explicit start.
static void initImages() { Q_INIT_RESOURCE(images); }

ExpressionForm::ExpressionForm(ProgramValues& values, Platform& platform, TapeModel& tapeModel, TapeVoice& voice,
                               WindowDirectory* windows, QWidget* parent)
    : QWidget(parent)
    , tape(&tapeModel)
    , m_values(values)
    , m_platform(platform)
    , m_voice(voice)
    , m_windows(windows)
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
    m_helpFile = ProgramFiles::find(QStringLiteral("nbx3Help.html"));
    resize(twips(WindowModes::kLargeWidth), twips(WindowModes::kLargeHeight));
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
    const int error = m_platform.soundLibrary.load(ProgramFiles::find(QStringLiteral("RESOURCE.dll")));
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
    // The general date form; where a locale's is too long for the label, a shorter one.
    const QDateTime now = m_platform.clock.now();
    FittedText::setOneLine(lblGroup[3], {LocaleFormats::generalDate(now, QLocale()), LocaleFormats::compactDateTime(now, QLocale())});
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
    if (m_windows)
        m_windows->closeAll();
    m_platform.help.close();
    // The tape is kept when the program ends: it must be whole.
    finishRebuild();
    Timer1->stop();
    Timer3->stop();
    releaseSoundLibrary();
    event->accept();
}

void ExpressionForm::lblGroup_Click(int index)
{
    switch (index) {
    case CommandLabel::ClockWindow:
        if (m_windows)
            m_windows->showClock();
        break;
    case CommandLabel::Calendar: showCalendar(); break;
    case CommandLabel::Exit: close(); break;
    case CommandLabel::HelpMenu: mnuHelp->popup(menuPoint(lblGroup.value(index))); break;
    case CommandLabel::ToolsMenu: mnuTool->popup(menuPoint(lblGroup.value(index))); break;
    case CommandLabel::SmallWindow: ShowSmallWindow(); break;
    case CommandLabel::Background: SwitchBackground(); break;
    case CommandLabel::Minimise: MinimiseWindow(); break;
    case CommandLabel::RecordWindow: ToggleRecordWindow(); break;
    default: break;
    }
}

// A label's menu opens at the mouse; pressed from the keyboard, the mouse may be anywhere, so
// under the label.
QPoint ExpressionForm::menuPoint(const QWidget* label) const
{
    return label->hasFocus() ? label->mapToGlobal(QPoint(0, label->height())) : QCursor::pos();
}

// As F1: the help window stays on top itself and comes in front. Taking this window out of the
// topmost band would make it anew, and its activation would put it in front of the help again.
void ExpressionForm::mnuHelpForm_Click() { showHelp(); }

void ExpressionForm::showHelp() { m_platform.help.showContents(m_helpFile); }

// The date label's offsets within the main window serve as screen coordinates; the
// calendar's activation then moves it beside the main window.
void ExpressionForm::showCalendar()
{
    if (!m_windows)
        return;
    const QRect date = lblGroup.value(CommandLabel::DateTime)->geometry();
    m_windows->showCalendar(QPoint(date.left(), date.top() + date.height()));
}

void ExpressionForm::mnuAbout_Click() { showTools(std::nullopt); }
void ExpressionForm::mnuFormula_Click() { showTools(ToolsTab::Formula); }
void ExpressionForm::mnuCaiWu_Click() { showTools(ToolsTab::Finance); }
void ExpressionForm::mnuEquation_Click() { showTools(ToolsTab::Equation); }

void ExpressionForm::mnuUnit_Click()
{
    if (m_windows)
        m_windows->showConverter();
}

// No tab: the about panel.
void ExpressionForm::showTools(std::optional<ToolsTab> tab)
{
    if (!m_windows)
        return;
    if (tab)
        m_windows->showTools(*tab);
    else
        m_windows->showAbout();
}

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
        type != QEvent::MouseButtonPress && type != QEvent::Move && type != QEvent::Resize)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;

    if (type == QEvent::Move || type == QEvent::Resize) {
        // The window's modes move the entry box; its text keeps clear of the speaker glyph.
        if (widget == ExprText || widget == lblSpeak1)
            keepEntryClearOfSpeaker();
        return false;
    }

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
    const QPointer<QWidget> receiver(widget);
    const bool consumed = previewKey(key, widget);
    // A receiver destroyed while the key was handled must not get it.
    if (!receiver)
        return true;
    // A question asked by the key ran its own event loop, whose keys replaced the record.
    m_lastKeyEvent = key;
    m_lastKeyReceiver = widget;
    return consumed;
}

bool ExpressionForm::editingTapeRow(const QWidget* widget) const
{
    // The list's in-place editor is the only child of its viewport.
    return widget != ListView1->viewport() && ListView1->viewport()->isAncestorOf(widget);
}

// Space and Enter on a focused command label press it; they are not typing. The release
// reaches whichever control the command gave the focus to, so it is matched by key.
bool ExpressionForm::pressesLabel(const QKeyEvent* key, QWidget* widget)
{
    if (key->type() == QEvent::KeyRelease) {
        if (key->key() != m_labelPressKey)
            return false;
        if (!key->isAutoRepeat())
            m_labelPressKey = 0;
        return true;
    }
    const auto* label = qobject_cast<FormLabel*>(widget);
    if (!label || !label->isClickable() || !isLabelPressKey(key->key()))
        return false;
    m_labelPressKey = key->key();
    return true;
}

bool ExpressionForm::previewKey(QKeyEvent* key, QWidget* widget)
{
    const QEvent::Type type = key->type();
    // F1 opens the help in every window of the program.
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1) {
        showHelp();
        return true;
    }
    // Keyboard preview: the window sees its keys before the focused control.
    if (widget->window() != this || m_closing)
        return false;
    // Enter commits a tape edit and Escape cancels it; both belong to the editor.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((enter || key->key() == Qt::Key_Escape) && editingTapeRow(widget))
        return false;
    if (pressesLabel(key, widget))
        return false;
    if (opensTapeMenu(key, widget))
        return true;
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            Form_KeyUp(key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? KeyCode::Enter : key->key());
        return false;
    }
    // A tape command would destroy the row's editor while it still handles this key: the
    // edit ends as Escape ends it, and the command runs once the key is done.
    if (editingTapeRow(widget) && isTapeCommandKey(key->key())) {
        ListView1->cancelEdit();
        QMetaObject::invokeMethod(this, [this, code = key->key()] { Form_KeyDown(code); }, Qt::QueuedConnection);
        return true;
    }
    Form_KeyDown(key->key());
    const QString text = key->text();
    if (enter) {
        Form_KeyPress(KeyCode::Enter);
        return true; // the entry box throws Enter away
    }
    if (key->key() == Qt::Key_Escape) {
        Form_KeyPress(KeyCode::Escape);
        return true;
    }
    if (text.size() == 1 && (text[0].isPrint() || text[0] == u'\b'))
        Form_KeyPress(text[0].unicode());
    return false;
}
