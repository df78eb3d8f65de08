// What a change of the divergence angle costs on a full ring of 99999
// points (every point re-placed, the families found again), beside what a
// change of the point count costs today, in one run; and one frame of the
// live parastichy chart (its model from the contact-pair table). Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only for medians.
#include <benchmark/benchmark.h>

#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/ParastichyChart.h"

namespace {

constexpr int kPoints = 99999;

void fill(FibSurface& s, bool sphere) {
    s.setSphereMapping(sphere);
    s.setPointCount(kPoints);
    s.points.advance(kPoints + 0.5);  // full
}

// The slot the angle's field calls: two angles in turn, so each call
// re-places the ring and rebuilds the families.
void AngleChange(benchmark::State& state) {
    FibSurface s;
    fill(s, state.range(0) != 0);
    const double angles[2] = {DivergenceAngle::kLucasDegrees, DivergenceAngle::kGoldenDegrees};
    int i = 0;
    for (auto _ : state) {
        s.setDivergence(angles[i ^= 1]);
        benchmark::DoNotOptimize(s.families.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) ? "sphere" : "plane");
}

// Today's change of the point count: 99999 and 99998 points in turn.
void PointCountChange(benchmark::State& state) {
    FibSurface s;
    fill(s, state.range(0) != 0);
    int i = 0;
    for (auto _ : state) {
        s.setPointCount(kPoints - (i ^= 1));
        benchmark::DoNotOptimize(s.families.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) ? "sphere" : "plane");
}

// One frame of the live chart: the contact pairs searched and the model
// built from them.
void ChartFrame(benchmark::State& state) {
    FibSurface s;
    fill(s, state.range(0) != 0);
    s.setDivergence(DivergenceAngle::kLucasDegrees);
    for (auto _ : state) {
        const ParastichyChart chart(s);
        benchmark::DoNotOptimize(chart.steps.data());
    }
    state.SetLabel(state.range(0) ? "sphere" : "plane");
}

}  // namespace

BENCHMARK(AngleChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PointCountChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ChartFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
