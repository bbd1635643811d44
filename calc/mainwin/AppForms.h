#pragma once
#include "Forms.h"
#include "Platform.h"
#include "ProgramValues.h"

// The program's own window directory: creates each window on its first reference.
class AppForms final : public Forms {
public:
    AppForms(ProgramValues& values, Platform& platform) : m_values(values), m_platform(platform) {}

private:
    ProgramValues& m_values;
    Platform& m_platform;
};
