#pragma once
#include <QString>

enum class AngleMode { Degrees, Radians };

// Whoever holds the angle option (the tools window) serves it to the evaluator.
class AngleModeSource {
public:
    virtual ~AngleModeSource() = default;
    virtual AngleMode angleMode() = 0;
};

// An angle option that never changes, for fronts without a tools window.
class FixedAngleMode final : public AngleModeSource {
public:
    explicit FixedAngleMode(AngleMode mode) : m_mode(mode) {}
    AngleMode angleMode() override { return m_mode; }

private:
    AngleMode m_mode;
};

// Hears of every accepted constant; the tools window lists it and says what its name box read.
class ConstantListener {
public:
    virtual ~ConstantListener() = default;
    // Returns the name as it stands in the list (the name box's text).
    virtual QString constantAdded(const QString& name, double value) = 0;
};
