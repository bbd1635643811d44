#include "QtDialogs.h"
#include "ChineseFileColumns.h"
#include "FontMap.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

MsgAnswer fromQt(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Ok;
    }
}

// Room the window manager's title bar takes beside the title: its icon, its three buttons and
// their gaps.
constexpr int kTitleBarAllowance = 100;

// A box is at least as wide as its title bar needs, as on the desktop the program was drawn
// for: a short message otherwise cuts the title to "nu...x3".
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// When a box closes, the keys go back to the window it was over. Left to the X server (no
// window manager, or one whose focus follows the mouse), they would go to the window under the
// pointer, where the next Escape could close the calculator instead.
class KeysBack {
public:
    explicit KeysBack(QWidget* over) : m_over(over) {}
    ~KeysBack()
    {
        if (m_over && m_over->isVisible())
            m_over->activateWindow();
    }
    KeysBack(const KeysBack&) = delete;
    KeysBack& operator=(const KeysBack&) = delete;

private:
    QPointer<QWidget> m_over;
};

QPointer<QWidget> g_scopedOwner;

} // namespace

DialogOwnerScope::DialogOwnerScope(QWidget* window) : m_previous(g_scopedOwner) { g_scopedOwner = window; }
DialogOwnerScope::~DialogOwnerScope() { g_scopedOwner = m_previous; }
QWidget* DialogOwnerScope::current() { return g_scopedOwner; }

// The scoped window; else the active window; between two boxes, before the window manager
// has given the activation back, none is active, and the next box opens over the window the
// last one opened over instead of in the middle of the screen.
QWidget* QtDialogs::owner()
{
    if (QWidget* scoped = DialogOwnerScope::current(); scoped && scoped->isVisible())
        return scoped;
    if (QWidget* active = QApplication::activeWindow())
        m_lastOwner = active;
    return m_lastOwner && m_lastOwner->isVisible() ? m_lastOwner.data() : nullptr;
}

MsgAnswer QtDialogs::message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    QMessageBox box(toQt(icon), title, text, toQt(buttons), owner());
    box.setFont(FontMap::chinese(9));
    // Our windows stay on top; the box must not open behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    widenForTitle(box);
    const KeysBack back(box.parentWidget());
    return fromQt(box.exec());
}

std::optional<QString> QtDialogs::saveFileName(const QString& title, const QString& suggestedName,
                                               const QString& filters, QString* chosenFilter)
{
    // Qt's own dialog, whose texts are ours or Qt's Chinese translations, not the desktop's in
    // the system's language; its size, type and date columns in Chinese too.
    QFileDialog dialog(owner(), title, suggestedName, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint); // not behind the topmost calculator
    auto* columns = new ChineseFileColumns(&dialog);
    dialog.setProxyModel(columns);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    QWidget* over = owner();
    const KeysBack back(over);
    const QString text = QInputDialog::getText(over, title, prompt, QLineEdit::Normal, defaultText, &ok,
                                               Qt::WindowStaysOnTopHint);
    if (!ok)
        return std::nullopt;
    return text;
}
