// Runs every benchmark, then prints each case's time as a ratio to the baseline frame of the
// same size measured in the same run.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/graphics/VectorCode.h"

#ifndef TRELVIX_BENCH_FLAGS
#define TRELVIX_BENCH_FLAGS "unknown"
#endif

namespace {

// Prints the usual console report and also keeps each measured time. The ratios have to wait for
// Finalize: the other cases register during static initialisation, ahead of the baselines that
// main adds, so a baseline's time may arrive after the cases that need it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Skips failed runs and aggregates such as means, leaving only real measurements.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
                FUnits[run.benchmark_name()] = run.time_unit;
                FOrder.push_back(run.benchmark_name());
            }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatio to the baseline frame of the same size (allocate, fill, memcpy):\n");
        for (const std::string& name : FOrder) {
            // Takes the text after the last slash, so "Paint/x/446x75" looks up "Baseline/446x75".
            const std::string size = name.substr(name.rfind('/') + 1);
            const auto base = FTimes.find("Baseline/" + size);
            // A name that doesn't end in a size, or a baseline filtered out of the run, gives no
            // row; the zero test guards the division below.
            if (base == FTimes.end() || base->second <= 0)
                continue;
            // The multiplier is units per second, so 2 ms becomes 2 / 1000 * 1e9 = 2,000,000 ns,
            // printed as 2000.0 us. Converting both times lets cases with different units be
            // compared.
            const double ns = FTimes[name] / benchmark::GetTimeUnitMultiplier(FUnits[name]) * 1e9;
            const double baseNs = base->second / benchmark::GetTimeUnitMultiplier(FUnits[base->first]) * 1e9;
            std::printf("  %-40s %10.1f us  %6.2fx\n", name.c_str(), ns / 1000.0, ns / baseNs);
        }
    }

private:
    std::map<std::string, double> FTimes;
    std::map<std::string, benchmark::TimeUnit> FUnits;
    std::vector<std::string> FOrder;
};

} // namespace

int main(int argc, char** argv)
{
    std::printf("Built with: %s\n", TRELVIX_BENCH_FLAGS);
    std::string codes;
    for (const trelvix::TVectorCode code : trelvix::VectorCodes())
        codes.append(" ").append(trelvix::VectorCodeName(code));
    std::printf("Vector code: %s (TRELVIX_SIMD=scalar|sse4|avx2|avx512|best); this processor has:%s\n",
                trelvix::VectorCodeName(trelvix::ChosenVectorCode()).c_str(), codes.c_str());
    trelvix::bench::RegisterBaseline(trelvix::bench::DemoSize);
    trelvix::bench::RegisterBaseline(trelvix::bench::FullHd);
    // Takes the library's own flags out of argv, and has to precede the run for a filter to apply.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
