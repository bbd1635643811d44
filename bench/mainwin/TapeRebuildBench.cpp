// How long a delete keeps a long tape rebuilding, as the user waits for it. The rebuild timer's
// ticks are run by hand; each counts its interval or its own work (with the layout and paint it
// asked for), whichever is longer, as a repeating timer would take them. Prints one line per
// tape length: rows, ticks, seconds, and the longest tick's work in ms (how long the window
// answers nothing at most). Uses only what every build of the window has, so that
// bench/mainwin/compare_rebuild.sh can run it against an older build too.
#include "BenchArguments.h"
#include "BenchWindows.h"
#include "ControlIndices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <limits>

namespace {

struct Rebuild {
    long long ticks = 0;
    double seconds = 0;
    double longestTickMs = 0; // how long the window is deaf at most
};

// Deletes the first row of a tape of `rows` records and runs the rebuild to its end.
Rebuild rebuildAfterDelete(int rows, bool withReport)
{
    BenchWindows w(rows, withReport, QStringLiteral("1000+234.5"), 1234.5);
    w.form.selectTapeRecord(1);
    w.form.lblListGroup_Click(TapeCommand::Delete);
    Rebuild r;
    const qint64 interval = qint64(w.form.Timer2->interval()) * 1000000;
    // Only the hand-run ticks count; the timer itself never fires in between.
    w.form.Timer2->setInterval(std::numeric_limits<int>::max());
    QElapsedTimer clock;
    while (w.form.Timer2->isActive()) {
        clock.start();
        w.form.Timer2_Timer();
        QCoreApplication::processEvents();
        const qint64 work = clock.nsecsElapsed();
        r.seconds += double(std::max(interval, work)) / 1e9;
        r.longestTickMs = std::max(r.longestTickMs, double(work) / 1e6);
        ++r.ticks;
    }
    if (w.tape.rowCount() != rows - 1)
        std::fprintf(stderr, "rebuilt %d rows of %d\n", w.tape.rowCount(), rows - 1);
    return r;
}

} // namespace

// Arguments: the tape lengths (default 2000 and 100000); --report shows the report window too.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool withReport = false;
    const std::vector<int> lengths = tapeLengths(argc, argv, "--report", withReport);
    for (int rows : lengths) {
        const Rebuild r = rebuildAfterDelete(rows, withReport);
        std::printf("%d %lld %.3f %.1f\n", rows, r.ticks, r.seconds, r.longestTickMs);
        std::fflush(stdout);
    }
    return 0;
}
