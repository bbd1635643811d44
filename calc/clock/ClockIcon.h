#pragma once
#include <QIcon>

// The clock window's own icon: a clock face circled by an electron's orbit.
QIcon clockIcon();
