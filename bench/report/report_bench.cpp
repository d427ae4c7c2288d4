// Building the settings report of each model's factory settings. The report is rebuilt after
// every model change and every settings sheet, so it must stay far below a millisecond.
// "of_limit" is the time per report divided by that 1 ms limit.
#include <benchmark/benchmark.h>

#include "model/document.h"
#include "model/models.h"
#include "sheet/report.h"

namespace {

void BM_ReportOfDefaults(benchmark::State& state) {
  veltrix::Document doc;
  doc.selectModel(static_cast<int>(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    auto report = veltrix::buildReport(doc);
    lines = report.size();
    benchmark::DoNotOptimize(report);
  }
  state.SetLabel(std::string(veltrix::modelName(doc.modelId)));
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["of_limit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReportOfDefaults)->DenseRange(1, veltrix::kModelCount)->Unit(benchmark::kMicrosecond);

void BM_ReportTreeOfDefaults(benchmark::State& state) {
  veltrix::Document doc;
  doc.selectModel(static_cast<int>(state.range(0)));
  const auto report = veltrix::buildReport(doc);
  for (auto _ : state) benchmark::DoNotOptimize(veltrix::reportTree(report));
  state.SetLabel(std::string(veltrix::modelName(doc.modelId)));
}
BENCHMARK(BM_ReportTreeOfDefaults)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
