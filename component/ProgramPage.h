#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What a program's usage and its manual page both say, written once in the program's own
// table. Texts are plain UTF-8; `code` in backquotes is a command, an option or a value
// (bold in the manual page, as typed in the usage), and a blank line starts a paragraph.
namespace ProgramPage {

// An option, an exit status, an environment variable or a file, and what it means.
struct Item {
    QString term;
    QString text;
};

// A command line and what it prints (empty: nothing shown).
struct Example {
    QString command;
    QString output;
};

// A subcommand, or a program without subcommands (then `name` is empty).
struct Command {
    QString name;
    QString synopsis; // after the program's name: "tape [--places 0|2|4|8] ..."
    QString description;
    std::vector<Item> options;
    std::vector<Example> examples;
};

struct Page {
    QString program;
    QString summary; // the NAME line's words after "program - "
    QString version;
    QStringList synopsis; // each after the program's name
    QString description;
    std::vector<Item> options;
    std::vector<Command> commands;
    std::vector<Item> exitStatus;
    std::vector<Item> environment;
    std::vector<Item> files;
    std::vector<Example> examples;
    QStringList seeAlso; // "nbx3(1)"
};

// The manual page in man(7) form, section 1, UTF-8.
QString manPage(const Page& page);

// "usage: PROGRAM SYNOPSIS", a line each ("       PROGRAM ..." after the first).
QString usage(const Page& page);

// A command line that asks about the program itself, answered on stdout before anything else
// runs: "-h" or "--help" (the usage), "--version", "--man-page" (for the build), each alone
// ("PROGRAM: --version takes no arguments" and the usage on stderr otherwise). The exit
// status, or nothing for any other command line.
std::optional<int> answerAboutProgram(const QStringList& args, Page (*page)());

} // namespace ProgramPage
