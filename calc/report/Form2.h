#pragma once
#include <QMainWindow>
#include "TapeViews.h"

class NumberedTapeProxy;
class TapeModel;
class TapeVoice;

// The report window "汇总报告": a second view of the tape, each row with its number, read back
// aloud by the voice check. It shows the tape model itself and keeps no rows of its own.
class Form2 : public QMainWindow {
    Q_OBJECT
public:
    Form2(TapeModel& tape, TapeVoice& voice, QWidget* parent = nullptr);

    TapeView* ListView1 = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mReadAll = nullptr;

    // Closed and waiting to be deleted: the next reference creates a fresh window.
    bool isClosed() const { return m_closed; }

public slots:
    void Form_Load();
    void Form_Resize();
    void mnuClose_Click() { close(); }
    // The list is the tape itself; refreshing repaints it.
    void mnuRefresh_Click();
    void mReadAll_Click();
    // `column` is the clicked header's number, 1 to 3: the check mode it starts.
    void ListView1_ColumnClick(int column);
    // Selects report row `row` (1-based) and scrolls it into view.
    void selectRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();

    TapeVoice& m_voice;
    NumberedTapeProxy* m_rows = nullptr;
    bool m_closed = false;
};
