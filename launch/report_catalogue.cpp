#include "launch/report_catalogue.h"

namespace launch {
namespace {

// Length-limited comparison folding only A-Z onto a-z; every other unit is
// compared by its 16-bit code. A side that ends before `limit` mismatches.
bool EqualsFoldedPrefix(std::u16string_view text, std::u16string_view expected, size_t limit) {
  if (text.size() < limit || expected.size() < limit) return false;
  for (size_t i = 0; i < limit; ++i) {
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    if (fold(text[i]) != fold(expected[i])) return false;
  }
  return true;
}

constexpr size_t kPrefixLength = 8;

}  // namespace

ReportSelection SelectReport(std::u16string_view argumentText) {
  std::u16string_view family;
  for (std::u16string_view prefix : {std::u16string_view(u"/console"), std::u16string_view(u"/reports")}) {
    if (EqualsFoldedPrefix(argumentText, prefix, kPrefixLength)) {
      family = prefix;
      break;
    }
  }
  if (family.empty()) return {};

  // The number follows the prefix directly; nothing after the entry's own
  // digits is looked at, so "/reports1x" is report 1.
  const std::u16string_view number = argumentText.substr(kPrefixLength);
  for (const CatalogueEntry& entry : kReportCatalogue) {
    if (entry.family != family) continue;
    if (EqualsFoldedPrefix(number, entry.number, entry.number.size())) {
      return {ReportSelection::Kind::Selected, entry.dataFile, entry.templateName};
    }
  }
  return {ReportSelection::Kind::Refused, {}, {}};
}

}  // namespace launch
