// Writes reportctl's bash completion from its template, with the selectors of
// the report catalogue in place of @SELECTORS@, so the list cannot drift from
// the catalogue the module uses.
//   reports_write_completion TEMPLATE OUTPUT

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "launch/report_catalogue.h"

namespace {

std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Every selector of the catalogue, by family and then by number.
std::string SelectorList() {
  std::vector<std::pair<std::string, int>> selectors;
  for (const launch::CatalogueEntry& entry : launch::kReportCatalogue) {
    selectors.emplace_back(Ascii(entry.family), std::stoi(Ascii(entry.number)));
  }
  std::sort(selectors.begin(), selectors.end());
  std::string list;
  for (const auto& [family, number] : selectors) {
    if (!list.empty()) list += ' ';
    list += family + std::to_string(number);
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: reports_write_completion TEMPLATE OUTPUT\n";
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string script = text.str();
  const std::string placeholder = "@SELECTORS@";
  const size_t at = script.find(placeholder);
  if (at == std::string::npos) {
    std::cerr << argv[1] << " has no " << placeholder << "\n";
    return 1;
  }
  script.replace(at, placeholder.size(), SelectorList());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << script;
  out.close();
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
