#pragma once
// Makes the records of one report: record i is a pure function of the seed,
// the report and i, so files come out the same whatever else is generated
// and records can be made in any order without keeping state.

#include "catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace datagen {

class RecordMaker {
 public:
  RecordMaker(const ReportSpec& spec, std::uint64_t seed, std::uint64_t records);

  // The column names, joined by `fieldToken` (UTF-8).
  void appendHeader(std::string& out, std::string_view fieldToken) const;
  // Record i's fields, joined by `fieldToken` (UTF-8).
  void appendRecord(std::uint64_t i, std::string& out, std::string_view fieldToken) const;

 private:
  const ReportSpec& m_spec;
  std::uint64_t m_seed;
  std::uint64_t m_records;
  std::uint64_t m_pcCount;  // PCs the events of this report happen on
};

}  // namespace datagen
