// reports-datagen: writes realistic data files for the console's reports,
// the same bytes for the same arguments.
//
//   reports-datagen (--all | --report NAME ...) [--records N] [--seed S]
//                   [--encoding utf8|utf16le] [--out DIR]
//                   [--field-token T] [--line-token T]
//   reports-datagen --help
//
// Each report goes to DIR/NAME.txt: a header record, then N records, each
// ended by the line token and CR LF as the console writes them.

#include "catalogue.h"
#include "output_encoding.h"
#include "record_maker.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Defaults hold until an argument replaces them; records and seed take only what ParseCount
// accepts, and main checks after parsing that neither token is empty.
struct Options {
  std::vector<std::string> reports;
  bool all = false;
  std::uint64_t records = 200;
  std::uint64_t seed = 1;
  datagen::OutputEncoding encoding = datagen::OutputEncoding::Utf8;
  std::string outDir = ".";
  std::string fieldToken = "^NVFIELD^";
  std::string lineToken = "^NVLINE^";
};

constexpr const char* kUsage =
    "usage: reports-datagen (--all | --report NAME ...) [--records N] [--seed S]\n"
    "                       [--encoding utf8|utf16le] [--out DIR]\n"
    "                       [--field-token T] [--line-token T]\n"
    "       reports-datagen --help\n";

// Printed after kUsage on stdout for --help only; argument problems print kUsage alone on stderr.
constexpr const char* kOptions =
    "\n"
    "Writes DIR/NAME.txt for each report: a header record, then N records.\n"
    "  --all              every report of the catalogue\n"
    "  --report NAME      this report (may be given more than once)\n"
    "  --records N        records per report (default 200)\n"
    "  --seed S           the same seed makes the same bytes (default 1)\n"
    "  --encoding E       utf8 (default) or utf16le (with a byte order mark)\n"
    "  --out DIR          the folder to write to, made when missing (default .)\n"
    "  --field-token T    between fields (default ^NVFIELD^)\n"
    "  --line-token T     after each record, before CR LF (default ^NVLINE^)\n"
    "  -h, --help         this text\n";

// Returns 2, the status main passes on for every argument problem, which keeps it apart from 1 for
// a failed write.
int Usage(const char* problem) {
  std::fprintf(stderr, "reports-datagen: %s\n%s", problem, kUsage);
  return 2;
}

// Accepts only a non-empty run of decimal digits that std::from_chars consumes entirely: "12x",
// "", "-3", "+3" and any value above 2^64-1, which gives result_out_of_range, all return false.
bool ParseCount(const char* text, std::uint64_t* out) {
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, *out);
  return result.ec == std::errc() && result.ptr == end && end != text;
}

// The bytes of `utf8` in the output encoding.
void AppendEncoded(std::string_view utf8, datagen::OutputEncoding encoding, std::string& out) {
  if (encoding == datagen::OutputEncoding::Utf16Le) {
    datagen::AppendUtf16Le(utf8, out);
  } else {
    out.append(utf8);
  }
}

// The loop runs records + 1 times, header first and then records 0 to records-1, so --records 0
// writes only the header. Output gathers in memory and is written each time it reaches 1 MiB and
// once at the end; the first failed write stops the loop, and a failed close also counts as
// failure.
bool WriteReport(const datagen::ReportSpec& spec, const Options& options) {
  const std::filesystem::path path = std::filesystem::path(options.outDir) / (std::string(spec.name) + ".txt");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "reports-datagen: %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  const datagen::RecordMaker maker(spec, options.seed, options.records);
  const std::string ending = options.lineToken + "\r\n";
  std::string record;
  std::string buffer;
  // UTF-16 LE files begin with the byte order mark FF FE; UTF-8 files get none.
  if (options.encoding == datagen::OutputEncoding::Utf16Le) buffer = "\xFF\xFE";
  bool ok = true;
  for (std::uint64_t i = 0; i <= options.records && ok; ++i) {
    record.clear();
    if (i == 0) {
      maker.appendHeader(record, options.fieldToken);
    } else {
      maker.appendRecord(i - 1, record, options.fieldToken);
    }
    // The line token and CR LF are added before encoding, so in UTF-16 LE they become two-byte
    // units as well.
    record += ending;
    AppendEncoded(record, options.encoding, buffer);
    if (buffer.size() >= (1u << 20)) {
      ok = std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
      buffer.clear();
    }
  }
  if (ok && !buffer.empty()) ok = std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "reports-datagen: %s: %s\n", path.c_str(), std::strerror(errno));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // An option that needs a value but comes last fails this test and lands in the
    // unknown-or-incomplete branch.
    const bool hasValue = k + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      // Asked for, the usage is the answer, not an error.
      std::fputs(kUsage, stdout);
      std::fputs(kOptions, stdout);
      // The status is 1 only when stdout cannot be flushed.
      return std::fflush(stdout) == 0 ? 0 : 1;
    } else if (arg == "--all") {
      options.all = true;
    } else if (arg == "--report" && hasValue) {
      // Names are looked up only after parsing ends, so a bad name is reported only if no argument
      // after it is bad.
      options.reports.push_back(argv[++k]);
    } else if (arg == "--records" && hasValue) {
      if (!ParseCount(argv[++k], &options.records)) return Usage("--records needs a number");
    } else if (arg == "--seed" && hasValue) {
      if (!ParseCount(argv[++k], &options.seed)) return Usage("--seed needs a number");
    } else if (arg == "--encoding" && hasValue) {
      const std::string value = argv[++k];
      if (value == "utf8") {
        options.encoding = datagen::OutputEncoding::Utf8;
      } else if (value == "utf16le") {
        options.encoding = datagen::OutputEncoding::Utf16Le;
      } else {
        return Usage("--encoding is utf8 or utf16le");
      }
    } else if (arg == "--out" && hasValue) {
      options.outDir = argv[++k];
    } else if (arg == "--field-token" && hasValue) {
      options.fieldToken = argv[++k];
    } else if (arg == "--line-token" && hasValue) {
      options.lineToken = argv[++k];
    } else {
      return Usage(("unknown or incomplete argument " + arg).c_str());
    }
  }
  if (options.fieldToken.empty() || options.lineToken.empty()) return Usage("tokens must not be empty");

  std::vector<const datagen::ReportSpec*> reports;
  if (options.all) {
    // --all and --report combine, so a report reached both ways is written twice to the same file,
    // with the same bytes each time.
    for (const auto& spec : datagen::Catalogue()) reports.push_back(&spec);
  }
  for (const std::string& name : options.reports) {
    const datagen::ReportSpec* spec = datagen::FindReport(name);
    if (spec == nullptr) return Usage(("no report named " + name).c_str());
    reports.push_back(spec);
  }
  if (reports.empty()) return Usage("name a report with --report NAME or use --all");

  std::error_code error;
  // The error-code overload keeps an existing folder or a failure from throwing; if the folder is
  // still missing, WriteReport's fopen reports the path.
  std::filesystem::create_directories(options.outDir, error);
  for (const datagen::ReportSpec* spec : reports) {
    // Stops at the first report that fails; files already written stay on disk.
    if (!WriteReport(*spec, options)) return 1;
  }
  return 0;
}
