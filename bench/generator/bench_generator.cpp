// Hot paths of the generator: the category file (read once, looked up per record) and the
// -listxml mapping.
#include <benchmark/benchmark.h>

#include "generator/categories.h"
#include "generator/listxml.h"
#include "shared/safe_file.h"

namespace tv::gen {
namespace {

constexpr int kRecords = 39446;  // MAME 0.251's runnable machines

// A catver.ini of about 2 MB: every record in both sections, with some duplicate keys.
std::string BigCatver() {
  std::string text = ";; catver.ini\r\n[Category]\r\n";
  for (int i = 0; i < kRecords; ++i) {
    text += "game" + std::to_string(i) + "=Shooter / Flying Vertical * Mature *\r\n";
  }
  for (int i = 0; i < 1000; ++i) text += "game" + std::to_string(i) + "=Duplicate\r\n";
  text += "\r\n[VerAdded]\r\n";
  for (int i = 0; i < kRecords; ++i) text += "game" + std::to_string(i) + "=.129u2\r\n";
  return text;
}

void BM_CatverReadAndLookups(benchmark::State& state) {
  const std::string text = BigCatver();
  std::vector<GameRecord> records(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    records[i][kRom] = "game" + std::to_string(i * 2);  // half of them miss: parent look-up
    records[i][kCloneOf] = "game" + std::to_string(i);
  }
  for (auto _ : state) {
    CategoryFile cats;
    cats.UseTables(ParseCategoryTables(text));
    for (auto& r : records) cats.Lookup(r);
    benchmark::DoNotOptimize(records.back()[kCategory]);
  }
  state.counters["catver_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_CatverReadAndLookups)->Unit(benchmark::kMillisecond);

void BM_ListXmlMapping(benchmark::State& state) {
  std::string sample;
  ReadWholeFile(std::string(TV_SOURCE_DIR) + "/tests/generator/fixtures/pacman_puckman_pong.xml",
                sample);
  // The machines of the fixture repeated inside one document, about 23 MB.
  const size_t open = sample.find("\t<machine");
  const size_t close = sample.rfind("</mame>");
  std::string xml = sample.substr(0, open);
  for (int i = 0; i < 1000; ++i) xml += sample.substr(open, close - open);
  xml += "</mame>\n";
  for (auto _ : state) {
    size_t n = 0;
    ListXmlReader reader([&](GameRecord&) { ++n; });
    for (size_t i = 0; i < xml.size(); i += 1 << 20) {
      reader.Feed(std::string_view(xml).substr(i, 1 << 20));
    }
    reader.Finish();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ListXmlMapping)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::gen

BENCHMARK_MAIN();
