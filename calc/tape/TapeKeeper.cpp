#include "TapeKeeper.h"
#include "Dialogs.h"
#include "ProgramValues.h"

#include <QFile>

namespace {
constexpr int kSaveDelayMs = 300;
}

TapeKeeper::TapeKeeper(TapeModel& tape, ProgramValues& values, Dialogs& dialogs, QString path, QObject* parent)
    : QObject(parent)
    , saveTimer(new QTimer(this))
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

void TapeKeeper::setAside(const QString& why)
{
    const QString aside = m_path + QStringLiteral(".bad");
    QFile::remove(aside);
    const bool moved = QFile::rename(m_path, aside);
    m_dialogs.message(QStringLiteral("上次的纸带文件已损坏（%1），%2。纸带从空白开始。")
                          .arg(why, moved ? QStringLiteral("已另存为 ") + aside : QStringLiteral("无法移开")),
                      AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

void TapeKeeper::changed()
{
    if (m_restoring)
        return;
    m_dirty = true;
    if (!m_held)
        saveTimer->start();
}

void TapeKeeper::setHeld(bool held)
{
    m_held = held;
    if (held)
        saveTimer->stop();
    else if (m_dirty)
        saveTimer->start();
}

void TapeKeeper::flush()
{
    saveTimer->stop();
    if (!m_dirty || m_held)
        return;
    TapeFile::Contents contents{m_tape.rows(), m_tape.SubtotalCount, m_values.DecimalPlaces};
    QString why;
    if (TapeFile::write(m_path, contents, &why)) {
        m_dirty = false;
        m_failureShown = false;
        return;
    }
    if (!m_failureShown)
        m_dialogs.message(QStringLiteral("纸带无法保存到 %1：%2").arg(m_path, why), AppTitle, MsgIcon::Exclamation,
                          MsgButtons::Ok);
    m_failureShown = true;
}
