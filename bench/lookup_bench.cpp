// Language-pack lookup: LookupText per call on a generated pack of 500 keys
// (UTF-16 LE with a BOM and CR LF, as the Korean packs are written). The
// pack is read anew at every call by design, so this is a file read and a
// parse per call. Figures are medians of repetitions.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "launch/language_pack.h"

namespace {

std::filesystem::path g_pack;

void AppendUtf16Le(const std::u16string& text, std::string& out) {
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
}

std::u16string Number(int n) {
  std::u16string text;
  for (char c : std::to_string(n)) text += static_cast<char16_t>(c);
  return text;
}

// Ten sections of 50 keys each, lines of about 30 characters as in the
// console's packs (Korean texts with ASCII keys); the key asked for is the
// last one of the last section.
std::filesystem::path WritePack(const std::filesystem::path& dir) {
  std::string bytes = "\xFF\xFE";
  AppendUtf16Le(u"; Norvasta Console language pack (Korean)\r\n", bytes);
  for (int section = 0; section < 10; ++section) {
    AppendUtf16Le(u"[SECTION_" + Number(section) + u"]\r\n", bytes);
    for (int key = 0; key < 50; ++key) {
      AppendUtf16Le(u"IDS_TEXT_" + Number(section * 50 + key) + u"=보고서 항목 " + Number(key) + u" 표시(&R)\r\n",
                    bytes);
    }
    AppendUtf16Le(u"\r\n", bytes);
  }
  const auto path = dir / "Console.kor";
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void BM_LookupText(benchmark::State& state, const char16_t* section, const char16_t* key, bool present) {
  if (g_pack.empty()) g_pack = WritePack(benchsupport::WorkDir().toStdString());
  const std::u16string path = g_pack.u16string();
  std::u16string text;
  for (auto _ : state) {
    text = launch::LookupText(section, key, path);
    benchmark::DoNotOptimize(text);
  }
  if ((text != launch::kNoLanguagePack) != present)
    state.SkipWithError("unexpected lookup result");
}

}  // namespace

BENCHMARK_CAPTURE(BM_LookupText, last_key_of_500, u"SECTION_9", u"IDS_TEXT_499", true)
    ->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LookupText, missing_key_of_500, u"SECTION_9", u"IDS_NO_SUCH_TEXT", false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
