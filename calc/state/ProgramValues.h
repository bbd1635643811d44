#pragma once
#include "EvaluatorEnvironment.h"
#include "SpeechState.h"
#include "clsExpressionParser.h"

#include <QString>
#include <cstdint>

// The program-wide values, owned by the start-up routine (a test makes a fresh one).
struct ProgramValues : EvaluatorEnvironment, SpeechState {
    clsExpressionParser Parser{*this};
    // 0, 2, 4 or 8.
    int16_t DecimalPlaces = 2;
    // The total or subtotal of the latest run of the totals; 0 for an empty tape.
    double TotalValue = 0;
};
