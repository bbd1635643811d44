#pragma once
#include "AppForms.h"
#include "ExpressionForm.h"
#include "NumberFormats.h"
#include "PlatformDoubles.h"
#include "TapeModel.h"
#include "TapeVoice.h"

#include <QCoreApplication>

// The program's windows over the platform doubles, the main window shown with `rows` records
// of `expression` on the tape, and the report window below it when asked.
struct BenchWindows {
    BenchWindows(int rows, bool withReport, const QString& expression, double value)
    {
        values.dialogs = &doubles.dialogs; // every question answered Yes or OK
        forms.setMainWindow(&form);
        form.ResultVoiceOn = false; // a result read aloud would run the event loop inside the Enter
        form.show();
        for (int i = 0; i < rows; ++i)
            tape.addRecord(expression, DisplayForms::tapeResult(value, 2));
        if (withReport)
            forms.showReport();
        QCoreApplication::processEvents();
    }

    PlatformDoubles doubles;
    ProgramValues values;
    TapeModel tape;
    TapeVoice voice{doubles.soundLibrary, doubles.sound, values, tape};
    AppForms forms{values, doubles.platform, tape, voice};
    ExpressionForm form{values, doubles.platform, tape, voice, &forms};
};
