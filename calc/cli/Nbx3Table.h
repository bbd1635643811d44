#pragma once
#include "ProgramPage.h"
#include "Subcommand.h"

#include <vector>

// nbx3's one table: every subcommand with what its usage, its manual page and the shell's
// completion say of it. None of them is written anywhere else.
struct SubcommandEntry {
    SubcommandFn run;
    // Its name, synopsis (after "nbx3 "), description, options and examples.
    ProgramPage::Command page;
    // Further usage lines, for a subcommand whose choices come from its engine.
    QString (*notes)() = nullptr;
    // What the first positional argument can be, for the completion.
    QStringList (*choices)() = nullptr;
};

const std::vector<SubcommandEntry>& subcommandTable();

// "usage: nbx3 SUBCOMMAND ...", then every subcommand's synopsis.
QString programUsage();
// "usage: nbx3 SYNOPSIS" and the notes, for one subcommand.
QString usageOf(const SubcommandEntry& e);
ProgramPage::Page programPage();
// A bash completion function for nbx3.
QString bashCompletion();
