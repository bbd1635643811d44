// What a host pays to find one class in the class registry as the file grows: read, parse and
// look up, on registries of 300 to 30000 classes with the wanted one last. Linear growth is
// the goal (the fitted complexity reads O(N)); the 30000-class file must stay well under a
// second, where a scan per section took 28 s.
#include <Registry.h>
#include <RegistrySearch.h>

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QUuid classNumber(qint64 i)
{
    return QUuid::fromString(QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 16, QLatin1Char('0')));
}

void writeRegistry(const QString& path, qint64 classes)
{
    QByteArray text;
    for (qint64 i = 0; i < classes; ++i)
        text += "[CLSID\\" + component::guidText(classNumber(i)).toLatin1() + "]\nName=Other\nInprocServer=/x.so\n\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
}

void BM_LoadAndFindTheLastClass(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.ini"));
    writeRegistry(path, state.range(0));
    const QUuid last = classNumber(state.range(0) - 1);
    QString error;
    for (auto _ : state) {
        auto entry = component::RegistrySearch({path}).findClass(last, &error);
        if (!entry)
            state.SkipWithError("the class was not found");
        benchmark::DoNotOptimize(entry);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadAndFindTheLastClass)->RangeMultiplier(10)->Range(300, 30000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
