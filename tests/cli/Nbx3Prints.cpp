// The one check of every nbx3 case table in this folder: the run prints exactly what scripts
// rely on, byte for byte.
#include "Nbx3Process.h"

TEST_P(Nbx3Prints, ExactlyWhatScriptsRelyOn)
{
    const CliCase& c = GetParam();
    expectPrints(c, runNbx3(c.locale, c.args, c.input));
}
