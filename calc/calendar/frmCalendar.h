#pragma once
#include "Clock.h"
#include "FormLabel.h"

#include <Component.h>

#include <QDate>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class RoundedShape;

// The month calendar: a grid of the displayed month, the selected day's long date and its
// lunar date from the calendar control `Lunavex1`. The grid logic lives in MonthGrid, the
// lunar text in LunarCaption; this window wires controls to them. Layout in
// frmCalendarLayout.cpp.
class frmCalendar : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is the window it opens beside; today's date comes from `clock`.
    explicit frmCalendar(Clock& clock, QWidget* mainWindow = nullptr);
    ~frmCalendar() override;

    bool isClosed() const { return m_closed; }
    // Why the calendar control could not be created; empty when it was.
    const QString& controlError() const { return m_controlError; }
    // Whether Activate has drawn the band and the frame lines.
    bool frameLinesDrawn() const { return m_frameLinesDrawn; }

    // Controls, by their form names.
    FormLabel* lblMonthPrev = nullptr;
    FormLabel* lblMonthYear = nullptr;
    FormLabel* lblMonthNext = nullptr;
    QList<FormLabel*> lblDOW;
    QList<FormLabel*> lblDay;
    FormLabel* Label1 = nullptr;
    FormLabel* lblLunar = nullptr;
    RoundedShape* ShpBtnToday = nullptr;
    FormLabel* lblToday = nullptr;
    QPushButton* Command1 = nullptr;
    component::Ptr<component::IDispatch> Lunavex1;

    // Window state.
    QDate DisplayDate;
    QDate SelectedDate;
    QString MonthYearText;

public slots:
    void DrawCalendar();
    void Let_Text(QDate date);
    void ConvertLunar();

    void Form_Load();
    void Form_Activate();
    void Form_MouseMove();
    void lblMonthPrev_MouseDown();
    void lblMonthNext_MouseDown();
    void lblMonthPrev_MouseMove();
    void lblMonthNext_MouseMove();
    void lblMonthYear_MouseMove();
    void lblToday_Click();
    void lblToday_MouseMove();
    void lblDay_Click(int index);
    void lblDay_MouseMove(int index);
    void Command1_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (frmCalendarLayout.cpp).
    void createControls();
    void createTitle();
    void createGrid();
    void createDetails();
    void connectControls();
    FormLabel* addLabel(const QRect& twipsGeometry, const QString& text, const QFont& font, const QColor& fore);

    void createControl();
    void stepMonth(int months);
    // The grid to the keyboard and screen readers: each day named by its date with its
    // states; one day cell, the grid's cursor, takes Tab; blank cells take nothing.
    QDate shownMonth() const;
    void updateDayAccess();
    void moveGridCursor(QDate target);
    void setArrowColors(const QColor& prev, const QColor& next);
    QDate today() const;

    Clock& m_clock;
    QPointer<QWidget> m_mainWindow;
    QString m_controlError;
    bool m_frameLinesDrawn = false;
    int m_cursorDay = 1; // the day of the shown month whose cell takes Tab
    bool m_closed = false;
};
