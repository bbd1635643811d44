#pragma once
#include <QApplication>
#include <QColor>
#include <QPalette>

// The calendar window's colours: fixed ones as (red, green, blue), the rest from the system.
namespace CalendarColors {

inline QColor sunday() { return QColor(255, 0, 0); }
inline QColor saturday() { return QColor(0, 128, 0); }
inline QColor dateText() { return QColor(0, 255, 0); }
inline QColor lunarText() { return QColor(0, 128, 128); }
inline QColor todayFill() { return QColor(0, 128, 128); }
inline QColor todayHoverFill() { return QColor(255, 128, 0); }
inline QColor todayBorder() { return QColor(0, 255, 255); }
inline QColor arrowIdle() { return QColor(255, 255, 255); }
inline QColor arrowHover() { return QColor(255, 0, 0); }

// The system window colour: the background of text areas, not of dialogs.
inline QColor windowBack(const QPalette& p) { return p.color(QPalette::Base); }
inline QColor windowText(const QPalette& p) { return p.color(QPalette::Text); }
inline QColor menuText() { return QApplication::palette("QMenu").color(QPalette::WindowText); }

} // namespace CalendarColors
