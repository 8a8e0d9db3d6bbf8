// Parsing score-service top-list replies at the 256 KiB reply cap, in the
// shapes that cost most: only opening tags, entries whose closing tags never
// come, and a well-formed list. The goal: under 10 ms for any of them.
#include <benchmark/benchmark.h>

#include <string>

#include "online/service_replies.h"

namespace {

constexpr std::size_t kReplyCap = 256 * 1024;

std::string Repeated(const std::string& unit) {
  std::string reply;
  while (reply.size() + unit.size() <= kReplyCap) reply += unit;
  return reply;
}

void ParseTopList(benchmark::State& state, const std::string& unit, const std::string& tail) {
  const std::string reply = Repeated(unit).substr(0, kReplyCap - tail.size()) + tail;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tavik::online::HighscoresFromReply(reply));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}

// 43,690 opening tags: the reply that took 11.8 s in the parser this replaced.
BENCHMARK_CAPTURE(ParseTopList, OpeningNameTagsOnly, std::string("<name>"), std::string())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTopList, NamesWithoutClosingTags, std::string("<name>a<score>1"),
                  std::string())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTopList, ClosingTagsOnlyAtTheEnd, std::string("<name>a<score>1"),
                  std::string("</name></score>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTopList, ScoresWithoutClosingTags, std::string("<name>a</name><score>1"),
                  std::string())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseTopList, WellFormed,
                  std::string("<name>player</name><score>123456</score>\n"), std::string())
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
