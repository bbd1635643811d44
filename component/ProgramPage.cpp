/*
 * Answers a command line that asks about the program itself, and renders one Page table either as
 * a short usage text or as a groff manual page. The manual page is built from the inside out:
 * small helpers make raw text literal, marked and paragraphs lay it out, and items, examples and
 * section wrap the results in requests. Text must be escaped exactly once, before any markup is
 * added to it, because a second pass would turn the markup's own backslashes into printed ones.
 */
#include "ProgramPage.h"

#include <QRegularExpression>
#include <cstdio>

namespace ProgramPage {
namespace {

// Text for groff: backslashes and a control character at a line's start made literal,
// dashes of commands and options kept as typed (a minus, not a hyphen).
QString escaped(const QString& text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\e"));
    return out;
}

// Backslashes go first; the other way round, the backslash of each new \- would be escaped too.
// "--help" becomes "\-\-help".
QString literal(const QString& text) { return escaped(text).replace(u'-', QStringLiteral("\\-")); }

// The zero-width \& hides a leading dot or quote from groff, which would otherwise read the line
// as a request: ".profile" becomes "\&.profile". Every line is looked at, since an example's
// output may have several.
QString guardLineStarts(QString text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.startsWith(u'.') || line.startsWith(u'\''))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(u'\n');
}

// Running text with `code` in bold.
QString marked(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("`([^`]*)`"));
    QString out;
    qsizetype from = 0;
    // Each piece between matches is escaped on its own and the font changes are added around it:
    // "use `-v` now" becomes "use \fB\-v\fR now". A backquote without a partner matches nothing
    // and stays as typed.
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += escaped(text.mid(from, m.capturedStart() - from));
        out += QStringLiteral("\\fB") + literal(m.captured(1)) + QStringLiteral("\\fR");
        from = m.capturedEnd();
    }
    return out + escaped(text.mid(from));
}

// Paragraphs separated by blank lines; a paragraph's line breaks are kept.
QString paragraphs(const QString& text)
{
    QString out;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        // No .PP before the first paragraph: it directly follows a heading or the tag line of an
        // item. Empty text yields an empty string, which lets section() drop the heading.
        if (!out.isEmpty())
            out += QStringLiteral(".PP\n");
        QStringList lines = paragraph.split(u'\n');
        for (QString& line : lines)
            line = marked(line);
        out += guardLineStarts(lines.join(QStringLiteral("\n.br\n"))) + u'\n';
    }
    return out;
}

QString items(const std::vector<Item>& list)
{
    QString out;
    // .TP takes the next line as the tag and indents what follows, so the term has to stay on a
    // single line.
    for (const Item& item : list)
        out += QStringLiteral(".TP\n") + guardLineStarts(QStringLiteral("\\fB") + literal(item.term) + QStringLiteral("\\fR")) +
               u'\n' + paragraphs(item.text);
    return out;
}

QString examples(const std::vector<Example>& list)
{
    QString out;
    for (const Example& e : list) {
        // .nf keeps the line breaks of the output as they are, and .RS indents the block until
        // .RE.
        out += QStringLiteral(".PP\n.RS 4\n.nf\n") + guardLineStarts(QStringLiteral("$ ") + literal(e.command));
        if (!e.output.isEmpty())
            out += u'\n' + guardLineStarts(literal(e.output));
        out += QStringLiteral("\n.fi\n.RE\n");
    }
    return out;
}

// An empty body gives no heading either, so a page shows only the parts its table fills in.
QString section(const QString& title, const QString& body)
{
    return body.isEmpty() ? QString() : QStringLiteral(".SH ") + title + u'\n' + body;
}

bool print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    // Output is buffered, so a full disk or a closed pipe may show only when the stream is
    // flushed; ferror also catches an earlier failed write.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

std::optional<int> answerAboutProgram(const QStringList& args, Page (*page)())
{
    const QString option = args.value(0);
    const bool help = option == QLatin1String("-h") || option == QLatin1String("--help");
    const bool version = option == QLatin1String("--version"), man = option == QLatin1String("--man-page");
    if (!help && !version && !man)
        return std::nullopt;
    // The table is built only once the option is known to be ours, so an ordinary command line
    // does not pay for it.
    const Page p = page();
    if (args.size() > 1) {
        print(stderr, QStringLiteral("%1: %2 takes no arguments\n").arg(p.program, option) + usage(p));
        return 2;
    }
    if (print(stdout, version ? p.program + u' ' + p.version + u'\n' : man ? manPage(p) : usage(p)))
        return 0;
    // A lost or cut-off answer must not end with status 0, or a build that captures the manual
    // page would take it for complete.
    print(stderr, p.program + QStringLiteral(": cannot write the output\n"));
    return 1;
}

QString usage(const Page& page)
{
    QString out;
    for (qsizetype i = 0; i < page.synopsis.size(); ++i)
        out += (i == 0 ? QStringLiteral("usage: ") : QStringLiteral("       ")) + page.program + u' ' + page.synopsis[i] + u'\n';
    return out;
}

QString manPage(const Page& page)
{
    QString out = QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"User Commands\"\n")
                      .arg(page.program.toUpper(), escaped(page.program), escaped(page.version));
    out += QStringLiteral(".SH NAME\n") + literal(page.program) + QStringLiteral(" \\- ") + escaped(page.summary) + u'\n';
    QString synopsis = QStringLiteral(".nf\n");
    for (const QString& line : page.synopsis)
        synopsis += guardLineStarts(QStringLiteral("\\fB") + literal(page.program) + QStringLiteral("\\fR ") + literal(line)) + u'\n';
    out += section(QStringLiteral("SYNOPSIS"), synopsis + QStringLiteral(".fi\n"));
    out += section(QStringLiteral("DESCRIPTION"), paragraphs(page.description));
    out += section(QStringLiteral("OPTIONS"), items(page.options));
    // Collected first, so that a program without subcommands passes an empty body and gets no
    // COMMANDS heading.
    QString commands;
    for (const Command& c : page.commands) {
        commands += QStringLiteral(".SS ") + guardLineStarts(literal(page.program + u' ' + c.synopsis)) + u'\n';
        commands += paragraphs(c.description);
        commands += items(c.options);
        commands += examples(c.examples);
    }
    out += section(QStringLiteral("COMMANDS"), commands);
    out += section(QStringLiteral("EXIT STATUS"), items(page.exitStatus));
    out += section(QStringLiteral("ENVIRONMENT"), items(page.environment));
    out += section(QStringLiteral("FILES"), items(page.files));
    out += section(QStringLiteral("EXAMPLES"), examples(page.examples));
    QStringList seeAlso;
    for (const QString& ref : page.seeAlso) {
        // .BR sets its arguments in bold and roman by turns without spaces between them, so
        // "nbx3(1)" is split at the parenthesis into "nbx3 (1)", and the comma follows as a third
        // argument.
        const qsizetype paren = ref.indexOf(u'(');
        // The address, not the text, tells the last entry, so an equal entry earlier in the list
        // still gets its comma.
        seeAlso << QStringLiteral(".BR ") + literal(ref.left(paren)) + u' ' + ref.mid(paren) +
                       (&ref == &page.seeAlso.last() ? QString() : QStringLiteral(" ,"));
    }
    out += section(QStringLiteral("SEE ALSO"), seeAlso.isEmpty() ? QString() : seeAlso.join(u'\n') + u'\n');
    return out;
}

} // namespace ProgramPage
