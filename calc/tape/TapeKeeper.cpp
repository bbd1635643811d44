#include "TapeKeeper.h"
#include "Dialogs.h"
#include "ProgramValues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace {
constexpr int kSaveDelayMs = 300;
constexpr int kRetryDelayMs = 10000;
// Rescued tapes beside the tape: "tape.bad", then "tape.bad.1" and on.
constexpr int kMostSetAside = 10000;
} // namespace

TapeKeeper::TapeKeeper(TapeModel& tape, ProgramValues& values, Dialogs& dialogs, QString path, QObject* parent)
    : QObject(parent)
    , saveTimer(new QTimer(this))
    , rescueFolder(QDir::tempPath())
    , m_tape(tape)
    , m_values(values)
    , m_dialogs(dialogs)
    , m_path(std::move(path))
{
    saveTimer->setSingleShot(true);
    saveTimer->setInterval(kSaveDelayMs);
    connect(saveTimer, &QTimer::timeout, this, &TapeKeeper::flush);
    connect(&tape, &QAbstractItemModel::rowsInserted, this, &TapeKeeper::changed);
    connect(&tape, &QAbstractItemModel::rowsRemoved, this, &TapeKeeper::changed);
    connect(&tape, &QAbstractItemModel::modelReset, this, &TapeKeeper::changed);
    connect(&tape, &QAbstractItemModel::dataChanged, this, &TapeKeeper::changed);
}

std::optional<int16_t> TapeKeeper::restore()
{
    removeStaleTemporaries();
    QString why;
    std::optional<TapeFile::Contents> contents = TapeFile::read(m_path, &why);
    if (!contents) {
        setAside(why);
        return std::nullopt;
    }
    m_restoring = true; // what was just read needs no writing
    m_tape.restore(std::move(contents->rows), contents->subtotalCount);
    m_restoring = false;
    m_dirty = false;
    saveTimer->stop();
    return contents->decimalPlaces;
}

// A write killed half way leaves its temporary file: the tape's name, a dot and six letters
// or digits, holding the start of a tape file (or nothing yet).
void TapeKeeper::removeStaleTemporaries() const
{
    const QFileInfo tape(m_path);
    const QRegularExpression ours(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(tape.fileName())));
    const QDir folder = tape.absoluteDir();
    for (const QFileInfo& file : folder.entryInfoList({tape.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden)) {
        if (!ours.match(file.fileName()).hasMatch() || file.isSymLink())
            continue;
        QFile f(file.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly) && QByteArray("numbrix3 tape ").startsWith(f.read(14).left(14)))
            QFile::remove(file.absoluteFilePath());
    }
}

void TapeKeeper::setAside(const QString& why)
{
    QString aside = m_path + QStringLiteral(".bad");
    bool moved = false;
    // Never over an earlier rescued tape: QFile::rename refuses a name that exists.
    for (int n = 1; n <= kMostSetAside && !moved; ++n) {
        moved = !QFile::exists(aside) && QFile::rename(m_path, aside);
        if (!moved)
            aside = m_path + QStringLiteral(".bad.") + QString::number(n);
    }
    m_dialogs.message(QStringLiteral("上次的纸带文件已损坏（%1），%2。纸带从空白开始。")
                          .arg(why, moved ? QStringLiteral("已另存为 ") + aside : QStringLiteral("无法移开")),
                      AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

void TapeKeeper::changed()
{
    if (m_restoring || m_sealed)
        return;
    m_dirty = true;
    if (!m_held)
        saveTimer->start(kSaveDelayMs);
}

void TapeKeeper::setHeld(bool held)
{
    m_held = held;
    if (held)
        saveTimer->stop();
    else if (m_dirty && !m_sealed)
        saveTimer->start(kSaveDelayMs);
}

bool TapeKeeper::write(QString* why)
{
    saveTimer->stop();
    if (!m_dirty || m_held || m_sealed)
        return !m_dirty || m_sealed;
    const TapeFile::Contents contents{m_tape.rows(), m_tape.SubtotalCount, m_values.DecimalPlaces};
    if (TapeFile::write(m_path, contents, why)) {
        m_dirty = false;
        m_failureShown = false;
        return true;
    }
    saveTimer->start(kRetryDelayMs);
    return false;
}

bool TapeKeeper::flush()
{
    QString why;
    if (write(&why))
        return true;
    if (m_held)
        return false;
    // Marked first: the box lets the timer run, and its write must not show a second one.
    if (!m_failureShown) {
        m_failureShown = true;
        m_dialogs.message(QStringLiteral("纸带无法保存到 %1：%2\n纸带仍在窗口中，稍后会再试保存。").arg(m_path, why),
                          AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
    }
    return false;
}

QString TapeKeeper::rescue()
{
    const QString path = QDir(rescueFolder).filePath(
        QStringLiteral("numbrix3-tape-%1-%2")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
            .arg(QCoreApplication::applicationPid()));
    const TapeFile::Contents contents{m_tape.rows(), m_tape.SubtotalCount, m_values.DecimalPlaces};
    return TapeFile::write(path, contents, nullptr) ? path : QString();
}

bool TapeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || m_held || m_sealed)
        return QObject::eventFilter(watched, event);
    QString why;
    if (write(&why))
        return false;
    const QString failed = QStringLiteral("纸带无法保存到 %1：%2").arg(m_path, why);
    if (const QString copy = rescue(); !copy.isEmpty()) {
        m_dialogs.message(failed + QStringLiteral("\n纸带的 %1 行已另存为 %2；把它移回 %3，下次启动即可读回。")
                                       .arg(m_tape.size())
                                       .arg(copy, m_path),
                          AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        m_sealed = true;
        return false;
    }
    // "Yes", the box's default, is the answer that loses nothing.
    if (m_dialogs.message(failed + QStringLiteral("\n回到计算器吗？纸带仍在窗口中，可腾出空间后再退出。\n选“否”则不保存就退出，纸带的 %1 行将丢失。")
                                       .arg(m_tape.size()),
                          AppTitle, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes) {
        event->ignore();
        return true;
    }
    m_sealed = true;
    return false;
}

void TapeKeeper::saveForSession()
{
    QString why;
    if (!write(&why))
        std::fprintf(stderr, "numbrix3: %s\n", qPrintable(QStringLiteral("纸带无法保存到 %1：%2").arg(m_path, why)));
}

void TapeKeeper::saveBeforeEnd()
{
    if (m_sealed)
        return;
    QString why;
    // A rebuild cut short leaves the file with the whole tape from before it.
    if (!m_held && !write(&why)) {
        const QString copy = rescue();
        const QString where = copy.isEmpty() ? QStringLiteral("另存也失败，纸带未保存") : QStringLiteral("纸带已另存为 ") + copy;
        std::fprintf(stderr, "numbrix3: %s\n", qPrintable(QStringLiteral("纸带无法保存到 %1：%2；%3").arg(m_path, why, where)));
    }
    m_sealed = true;
    saveTimer->stop();
}
