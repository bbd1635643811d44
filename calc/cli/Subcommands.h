#pragma once
#include "Subcommand.h"

// Every subcommand of nbx3; each is defined in its own file of this folder.
int runEval(const QStringList& args, CliContext& io);
int runTape(const QStringList& args, CliContext& io);
int runCapital(const QStringList& args, CliContext& io);
int runEnglish(const QStringList& args, CliContext& io);
int runSpeak(const QStringList& args, CliContext& io);
int runLunar(const QStringList& args, CliContext& io);
int runSolar(const QStringList& args, CliContext& io);
int runFinance(const QStringList& args, CliContext& io);
int runConvert(const QStringList& args, CliContext& io);
int runSync(const QStringList& args, CliContext& io);
