// nbx3 lunar YYYY-MM-DD [HOUR]          solar date to lunar, through the calendar control
// nbx3 solar YYYY-MM-DD [HOUR] [--leap] lunar date to solar
// Like the calendar window, these create the control through the class registry and call
// it by dispatch id; its messages go to stderr, one a line, and make the exit status 1 with
// nothing on stdout.
#include "LunavexIds.h"
#include "Subcommands.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <MessageSink.h>
#include <QRegularExpression>

using namespace component;
using namespace lunavex;

namespace {

enum class Direction { SolarToLunar, LunarToSolar };

struct Request {
    QStringList date; // year, month, day as typed
    QString hour;
    bool leap = false;
};

const QString kLeapFlag = QStringLiteral("--leap");

std::optional<Request> parseRequest(const CliArgs& parsed)
{
    const QStringList& positionals = parsed.positionals();
    if (positionals.isEmpty() || positionals.size() > 2)
        return std::nullopt;
    static const QRegularExpression datePattern(QStringLiteral("^(\\d+)-(\\d+)-(\\d+)$"));
    static const QRegularExpression hourPattern(QStringLiteral("^-?\\d+$"));
    const auto date = datePattern.match(positionals[0]);
    const QString hour = positionals.value(1, QStringLiteral("0"));
    if (!date.hasMatch() || !hourPattern.match(hour).hasMatch())
        return std::nullopt;
    return Request{{date.captured(1), date.captured(2), date.captured(3)}, hour, parsed.has(kLeapFlag)};
}

// The control's properties as the result line shows them.
class ControlReader {
public:
    explicit ControlReader(IDispatch* control) : m_control(control) {}
    QString text(DispId id) const { return value(id).toString(); }
    bool flag(DispId id) const { return value(id).toBool().value_or(false); }
    QString number(DispId id, int width) const
    {
        return QStringLiteral("%1").arg(value(id).toInt16().value_or(0), width, 10, QLatin1Char('0'));
    }
    // Week day, the four pillars and the animal, as both lines end.
    QString pillarsAndAnimal() const
    {
        return QStringList{text(dispid::WeekDay), text(dispid::GzYear), text(dispid::GzMonth), text(dispid::GzDay),
                           text(dispid::GzHour), text(dispid::Animal)}
            .join(QLatin1Char(' '));
    }

private:
    Variant value(DispId id) const
    {
        Variant v;
        getProperty(m_control, id, &v);
        return v;
    }

    IDispatch* m_control;
};

QString resultLine(const ControlReader& r, Direction direction)
{
    if (direction == Direction::SolarToLunar)
        return QStringLiteral("%1-%2-%3 %4 %5")
            .arg(r.number(dispid::LunarYear, 1), r.number(dispid::LunarMonth, 2), r.number(dispid::LunarDay, 2),
                 r.flag(dispid::LeapFlag) ? QStringLiteral("leap") : QStringLiteral("-"),
                 r.pillarsAndAnimal());
    return QStringLiteral("%1-%2-%3 %4")
        .arg(r.number(dispid::SolarYear, 4), r.number(dispid::SolarMonth, 2), r.number(dispid::SolarDay, 2),
             r.pillarsAndAnimal());
}

int runConversion(const QStringList& args, CliContext& io, Direction direction)
{
    const CliArgs parsed(args, direction == Direction::LunarToSolar ? QStringList{kLeapFlag} : QStringList{}, {});
    const auto request = parseRequest(parsed);
    if (!parsed.error().isEmpty() || !request)
        return usageError(io, parsed.error());
    QString error;
    const auto control = createObject<IDispatch>(kControlClsid, &error);
    if (!control) {
        reportError(io, QStringLiteral("cannot create the calendar control: ") + error);
        return 2;
    }

    const bool toLunar = direction == Direction::SolarToLunar;
    const std::pair<DispId, QString> inputs[] = {
        {toLunar ? dispid::SolarYear : dispid::LunarYear, request->date[0]},
        {toLunar ? dispid::SolarMonth : dispid::LunarMonth, request->date[1]},
        {toLunar ? dispid::SolarDay : dispid::LunarDay, request->date[2]},
        {dispid::TheHour, request->hour},
    };
    for (const auto& [id, text] : inputs)
        if (failed(putProperty(control.get(), id, Variant(text)))) {
            reportError(io, text + QStringLiteral(" is out of range"));
            return 2;
        }
    if (!toLunar)
        putProperty(control.get(), dispid::LeapFlag, Variant(request->leap));

    int shown = 0;
    {
        ScopedMessageSink sink([&](const QString&, const QString& text) {
            reportError(io, text);
            ++shown;
        });
        callMethod(control.get(), toLunar ? dispid::SolarToLunar : dispid::LunarToSolar);
    }
    // A date the control refused has no result, whatever its properties now hold; a fresh
    // control has no week day until a conversion produced one.
    const ControlReader reader(control.get());
    if (shown == 0 && !reader.text(dispid::WeekDay).isEmpty())
        io.out << resultLine(reader, direction) << '\n';
    return shown > 0 ? 1 : 0;
}

} // namespace

int runLunar(const QStringList& args, CliContext& io) { return runConversion(args, io, Direction::SolarToLunar); }
int runSolar(const QStringList& args, CliContext& io) { return runConversion(args, io, Direction::LunarToSolar); }
