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
            const std::string size = name.substr(name.rfind('/') + 1);
            const auto base = FTimes.find("Baseline/" + size);
            if (base == FTimes.end() || base->second <= 0)
                continue;
            const double ns = FTimes[name] / benchmark::GetTimeUnitMultiplier(FUnits[name]) * 1e9;
            const double baseNs = base->second / benchmark::GetTimeUnitMultiplier(FUnits[base->first]) * 1e9;
            std::printf("  %-40s %10.1f us  %6.2fx\n", name.c_str(), ns / 1000.0, ns / baseNs);
            NoteForBar(name, size, ns / baseNs);
        }
        PrintBars();
    }

private:
    // The effects' paints ("Paint/<effect>/<size>", the classic stretch) against the bar of
    // their size: the highest ratio and its effect.
    struct THighest {
        double Ratio = 0;
        std::string Effect;
    };

    void NoteForBar(const std::string& name, const std::string& size, double ratio)
    {
        const std::string prefix = "Paint/";
        if (name.compare(0, prefix.size(), prefix) != 0)
            return;
        const std::string effect = name.substr(prefix.size(), name.size() - prefix.size() - size.size() - 1);
        if (effect.find('/') != std::string::npos)
            return;
        THighest& highest = FHighest[size];
        if (ratio > highest.Ratio)
            highest = {ratio, effect};
    }

    void PrintBars() const
    {
        const trelvix::TVectorCode running = trelvix::RunningVectorCode();
        const std::string code = trelvix::VectorCodeName(running);
        for (const trelvix::bench::TSize& size : {trelvix::bench::DemoSize, trelvix::bench::FullHd}) {
            const auto found = FHighest.find(size.Name());
            if (found == FHighest.end())
                continue;
            const double bar = trelvix::bench::BarFor(size, running != trelvix::TVectorCode::Portable);
            std::printf("bar %s (%s): highest %.2fx %s (bar %.1fx): %s\n", size.Name().c_str(), code.c_str(),
                        found->second.Ratio, found->second.Effect.c_str(), bar,
                        found->second.Ratio <= bar ? "holds" : "over");
        }
    }

    std::map<std::string, THighest> FHighest;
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
    std::printf("Vector code: %s, running %s (TRELVIX_SIMD=scalar|sse4|avx2|avx512|best); this processor has:%s\n",
                trelvix::VectorCodeName(trelvix::ChosenVectorCode()).c_str(),
                trelvix::VectorCodeName(trelvix::RunningVectorCode()).c_str(), codes.c_str());
    trelvix::bench::RegisterBaseline(trelvix::bench::DemoSize);
    trelvix::bench::RegisterBaseline(trelvix::bench::FullHd);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
