// The console rewrites a data file while its report is shown: the open
// report keeps showing, printing and exporting what it read, because the
// bytes it reads from are its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bad_report_files.h"

namespace badinput {
namespace {

std::string ManyRecords(int count) {
  std::string text = "A^NVFIELD^B^NVFIELD^N^NVLINE^\r\n";
  for (int i = 0; i < count; ++i) {
    text += "a" + std::to_string(i) + "^NVFIELD^b" + std::to_string(i) + "^NVFIELD^" + std::to_string(i % 7) +
            "^NVLINE^\r\n";
  }
  return text;
}

TEST(DataFileChangesWhileShown, TheOpenReportStaysAsItWasRead) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
  } changes[] = {
      {"truncated to nothing", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
      {"cut in half", [](const std::filesystem::path& p) {
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       }},
      {"rewritten with other records", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary | std::ios::trunc) << ManyRecords(3) << std::string(100000, '\xFF');
       }},
      {"grown", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary | std::ios::app) << ManyRecords(500);
       }},
      {"deleted", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    ReportFiles files;
    const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
    const QString data = files.write("Norvasta_Report/R.txt", ManyRecords(300));
    const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
    ASSERT_TRUE(opened.document);
    ASSERT_GT(opened.document->pageCount(), 1);
    const QString before = ShowAndExport(*opened.document, files.dir());

    c.change(data.toStdString());

    EXPECT_EQ(opened.document->recordCount(), 300);
    EXPECT_EQ(opened.document->data().field(299, 0), QStringLiteral("a299"));
    EXPECT_EQ(ShowAndExport(*opened.document, files.dir()), before);
  }
}

}  // namespace
}  // namespace badinput
