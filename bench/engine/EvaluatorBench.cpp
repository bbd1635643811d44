// Parse-and-evaluate of fresh strings: our evaluator beside muparser's SetExpr + Eval.
#include "clsExpressionParser.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#ifdef HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int kPool = 256;

// A pool of distinct texts per case, so neither side can reuse work from the previous call.
std::vector<std::string> pool(const std::string& kind)
{
    std::vector<std::string> out;
    for (int i = 0; i < kPool; ++i) {
        // n runs from 1 to 97 and starts over, so text 97 equals text 0, but neighbouring texts
        // always differ.
        const std::string n = std::to_string(i % 97 + 1);
        std::ostringstream e;
        if (kind == "formula") {
            e << "8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(" << n << ")/A";
        } else if (kind == "short") {
            e << "1000+234." << n;
        } else {
            static const char kOps[] = "+*-/";
            e << n;
            for (int t = 0; t < 50; ++t) { // four tokens a round: 200 in all
                // Round 0 adds "+1.0", round 1 "-2.1", round 3 "/4.3". The whole part is 1 to 9,
                // so no division is by zero.
                e << kOps[t % 4] << (t % 9 + 1) << '.' << (t % 7);
                if (t % 10 == 9)
                    e << "+(" << n << ')';
            }
        }
        out.push_back(e.str());
    }
    return out;
}

const char* const kKinds[] = {"formula", "short", "long200"};

struct Ours {
    EvaluatorEnvironment env;
    // Built from env, so env must stay declared above it.
    clsExpressionParser parser{env};
    std::vector<QString> texts;
    explicit Ours(const std::string& kind)
    {
        parser.AddConstant(QStringLiteral("A"), 13.8);
        // Converted here to keep the QString conversion out of the timed calls.
        for (const auto& s : pool(kind))
            texts.push_back(QString::fromStdString(s));
    }
    double eval(int i) { return parser.ParseExpression(texts[size_t(i % kPool)]); }
};

void BM_Ours(benchmark::State& state)
{
    Ours ours(kKinds[state.range(0)]);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.eval(i++));
    state.SetLabel(kKinds[state.range(0)]);
}
// The range holds indices into kKinds and must change with it.
BENCHMARK(BM_Ours)->DenseRange(0, 2);

#ifdef HAVE_MUPARSER
// Here sqr is the square root: sqr(98) is about 9.9.
double sqrFn(double x) { return std::sqrt(x); }

struct Mu {
    mu::Parser parser;
    double a = 13.8;
    std::vector<std::string> texts;
    explicit Mu(const std::string& kind) : texts(pool(kind))
    {
        // The parser keeps this pointer, so a copied Mu would still read the first one's a.
        parser.DefineVar("A", &a);
        parser.DefineFun("sqr", sqrFn);
    }
    double eval(int i)
    {
        // Setting the text discards the parsed form, so Eval parses anew on each call.
        parser.SetExpr(texts[size_t(i % kPool)]);
        return parser.Eval();
    }
};

void BM_Muparser(benchmark::State& state)
{
    Mu mu(kKinds[state.range(0)]);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mu.eval(i++));
    state.SetLabel(kKinds[state.range(0)]);
}
BENCHMARK(BM_Muparser)->DenseRange(0, 2);

// Best of five rounds of about 200 ms each.
template <class Engine> double nanosPerCall(Engine& engine)
{
    using namespace std::chrono;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        long calls = 0;
        double sink = 0;
        const auto t0 = steady_clock::now();
        auto elapsed = nanoseconds(0);
        while (elapsed < milliseconds(200)) {
            // One pass over the pool between clock readings spreads the clock's cost and gives
            // each round the same mix of texts.
            for (int i = 0; i < 256; ++i)
                sink += engine.eval(int(calls++));
            elapsed = steady_clock::now() - t0;
        }
        benchmark::DoNotOptimize(sink);
        // Interruptions only add time, so the smallest mean is the least disturbed: 200 ms over
        // 1,000,000 calls is 200 ns.
        best = std::min(best, double(elapsed.count()) / double(calls));
    }
    return best;
}

void printRatios()
{
    std::printf("\n%-10s %14s %14s %10s\n", "case", "ours ns/expr", "muparser ns", "ratio");
    for (const char* kind : kKinds) {
        Ours ours(kind);
        Mu mu(kind);
        const double o = nanosPerCall(ours), m = nanosPerCall(mu);
        // A ratio above 1 means ours is faster: 500 ns against 2000 ns prints 4.0x.
        std::printf("%-10s %14.1f %14.1f %9.1fx\n", kind, o, m, m / o);
    }
}
#endif

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef HAVE_MUPARSER
    // Timed apart from the benchmarks above, whatever filter they ran with; three kinds, two
    // engines and five rounds take about six seconds.
    printRatios();
#endif
    return 0;
}
