// FibSurface::update() (point set advance + family rebuild) on a full ring,
// for each mapping and density law, against the plain form: a circular
// buffer of records, one libm call per function of the formulas, lengths by
// sqrt. Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only
// for medians.
#include <benchmark/benchmark.h>

#include "phyllotaxis/FibSurface.h"
#include "tests/phyllotaxis/StraightPointSet.h"

namespace {

// Args: count, sphere (0/1), law (0 uniform, 1 natural, 2 slow centre).
void setLaw(FibSurface& s, int law) {
    if (law == 0) s.setDensityUniform();
    if (law == 1) s.setDensityNatural();
    if (law == 2) s.setSlowCentralGrowth();
}

void label(benchmark::State& state) {
    static const char* const laws[] = {"uniform", "natural", "slow centre"};
    state.SetLabel(std::string(state.range(1) ? "sphere " : "plane ") + laws[state.range(2)]);
}

void FastUpdate(benchmark::State& state) {
    const int n = int(state.range(0));
    FibSurface s;
    s.setSphereMapping(state.range(1) != 0);
    setLaw(s, int(state.range(2)));
    s.setPointCount(n);
    s.points.advance(n + 0.5);  // full
    for (auto _ : state) {
        s.update();
        benchmark::DoNotOptimize(s.families.data());
        benchmark::ClobberMemory();
    }
    if (s.points.size() != n) state.SkipWithError("ring not full");
    state.counters["families"] = double(s.families.size());
    state.SetItemsProcessed(state.iterations() * n);
    label(state);
}

void PlainUpdate(benchmark::State& state) {
    const int n = int(state.range(0));
    StraightPointSet p;
    p.sphere = state.range(1) != 0;
    p.uniform = state.range(2) == 0;
    p.natural = state.range(2) == 1;
    p.setCount(n);
    p.advance(n + 0.5);
    std::vector<SpiralFamily> families;
    for (auto _ : state) {
        p.setCount(n);
        p.advance(n * (0.1 * 0.01));
        families = p.families();
        benchmark::DoNotOptimize(families.data());
        benchmark::ClobberMemory();
    }
    state.counters["families"] = double(families.size());
    state.SetItemsProcessed(state.iterations() * n);
    label(state);
}

// The family search alone, on the fast positions.
void FamilySearch(benchmark::State& state) {
    const int n = int(state.range(0));
    FibSurface s;
    s.setSphereMapping(state.range(1) != 0);
    setLaw(s, int(state.range(2)));
    s.setPointCount(n);
    s.points.advance(n + 0.5);
    for (auto _ : state) {
        s.rebuildFamilies();
        benchmark::DoNotOptimize(s.families.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    label(state);
}

void arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "sphere", "law"})->Unit(benchmark::kMillisecond);
    for (const int n : {4181, 99999})
        for (const int sphere : {0, 1})
            for (const int law : {0, 1, 2}) b->Args({n, sphere, law});
}

}  // namespace

BENCHMARK(FastUpdate)->Apply(arguments);
BENCHMARK(PlainUpdate)->Apply(arguments);
BENCHMARK(FamilySearch)->Apply(arguments);

BENCHMARK_MAIN();
