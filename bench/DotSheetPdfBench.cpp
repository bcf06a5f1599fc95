// Dot sheets of a 1,000-performer, 50-set drill written to a PDF file, one performer a page (format
// 0): the time per page, as wall time (wall_ms_per_page, which includes writing the file) and as
// the process's CPU time (cpu_ms_per_page), and the bytes per page. Run it under Xvfb:
// xvfb-run -a tremolan_bench --benchmark_filter=DotSheet
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "BenchDisplay.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "platform/PdfDocument.h"
#include "print/PdfExport.h"
#include "print/PrintoutDotSheet.h"

namespace dotsheetpdf_bench
{
constexpr int kPerformers = 1000;
constexpr int kSets = 50;

void MakeDrill()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    for (int i = 0; i < kPerformers; ++i)
        roster->CreatePerformer(-17.0f + 0.85f * static_cast<float>(i % 40), -7.5f + 0.6f * static_cast<float>(i / 40),
                                "James");
    for (int s = 1; s < kSets; ++s)
        sets->AddNewSet(8, -1, true, true);
}

void BM_DotSheetPdfPerPerformerPage(benchmark::State& state)
{
    if (!zeq::bench::HaveDisplay())
    {
        state.SkipWithError("no display");
        return;
    }
    static const bool made = (MakeDrill(), true);
    (void)made;
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->SetDotSheetFormat(0);
    settings->SetDotSheetPerformers(0);
    PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    const wxSize size = PdfExport::PageSizePoints(settings->GetPortraitPrintData());
    const std::string path = (std::filesystem::temp_directory_path() / "tremolan-dotsheet-bench.pdf").string();
    // Each iteration writes a file of a batch of pages.
    constexpr int kBatch = 50;
    int pages = 0;
    std::uintmax_t bytes = 0;
    double wallSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        PdfDocument document(path);
        for (int page = 1; page <= kBatch && page <= maxPage; ++page)
        {
            document.StartPage(size.x, size.y);
            printout.DrawDotSheet(*document.GetDC(), page, 0);
        }
        document.Close();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pages += std::min(kBatch, maxPage);
        bytes += std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(pages);
    state.counters["pages"] = maxPage;
    state.counters["bytes_per_page"] = pages > 0 ? static_cast<double>(bytes) / pages : 0.0;
    // A rate counter divides by the CPU time the benchmark measures.
    state.counters["cpu_ms_per_page"] =
        benchmark::Counter(static_cast<double>(pages) * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["wall_ms_per_page"] = pages > 0 ? wallSeconds * 1000.0 / pages : 0.0;
}
BENCHMARK(BM_DotSheetPdfPerPerformerPage)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace dotsheetpdf_bench
