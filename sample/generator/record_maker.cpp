/*
 * Builds the rows of one report from only the seed, the report's name and the row number. Each row
 * first fixes its facts: a PC picked by number or at random, which MakePc rebuilds from the seed
 * so that PC looks the same in every report, then a detection, a product, a log template and an
 * event time. The column loop then writes each field in the report's column order and draws more
 * numbers from the row's stream along the way. Dates come from the civil-date helpers, and every
 * event time falls between kYearStart and kYearEnd.
 */
#include "record_maker.h"

#include "random.h"
#include "vocabulary.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace datagen {

namespace {

// ---- dates

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as months 11 and 12 of the previous year, so a leap day lands last
  // in the shifted year and the month-length formula on doy needs no leap check.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return std::int64_t(era) * 146097 + doe - 719468;
}

// Sample data covers the console's year: 2026-01-01 to 2026-12-12 18:00.
constexpr std::int64_t kYearStart = DaysFromCivil(2026, 1, 1) * kDay;
// Ends at 18:00 on 12 December, not at midnight.
constexpr std::int64_t kYearEnd = DaysFromCivil(2026, 12, 12) * kDay + 18 * 3600;

// Takes v from 0 to 99 and always writes two digits, so 7 becomes "07".
void AppendTwo(std::string& out, int v) {
  out.push_back(char('0' + v / 10));
  out.push_back(char('0' + v % 10));
}

// The inverse of DaysFromCivil, in the same March-based year. For example 20454 * 86400 + 3661
// seconds gives "2026-01-01 01:01:01", or "2026-01-01" when withTime is false.
void AppendDate(std::string& out, std::int64_t seconds, bool withTime = true) {
  std::int64_t z = seconds / kDay + 719468;
  const std::int64_t secondOfDay = seconds % kDay;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const auto y = static_cast<int>(std::int64_t(yoe) + era * 400 + (m <= 2));
  out += std::to_string(y);
  out.push_back('-');
  AppendTwo(out, int(m));
  out.push_back('-');
  AppendTwo(out, int(d));
  if (!withTime) return;
  out.push_back(' ');
  AppendTwo(out, int(secondOfDay / 3600));
  out.push_back(':');
  AppendTwo(out, int(secondOfDay / 60 % 60));
  out.push_back(':');
  AppendTwo(out, int(secondOfDay % 60));
}

// 24 chars hold any int64 (at most 20 with the sign).
void AppendNumber(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Events are written in time order, busier in some months than others:
// position u in [0, 1) of the file maps to a point of the year through a
// monotone warp with three seasonal peaks.
std::int64_t EventTime(std::uint64_t i, std::uint64_t n, Random& random, double phase) {
  // The fraction in [0, 0.999] puts record i inside [i/n, (i+1)/n), so times rise with i; n = 0 is
  // treated as 1.
  const double u = (double(i) + double(random.below(1000)) / 1000.0) / double(std::max<std::uint64_t>(n, 1));
  constexpr double kTwoPi = 6.283185307179586;
  // The slope 1 + 0.6 cos(...) stays positive, so the warp is monotone. Subtracting sin(phase)
  // makes w(0) = 0, and three full cycles bring w(1) back to 1. Events crowd where the slope is
  // small.
  const double w = u + 0.6 * (std::sin(3 * kTwoPi * u + phase) - std::sin(phase)) / (3 * kTwoPi);
  // The clamp keeps every time strictly before kYearEnd.
  return kYearStart + std::int64_t(std::clamp(w, 0.0, 0.999999) * double(kYearEnd - kYearStart));
}

// Needs to > from; the modulo gives a time in [from, to).
std::int64_t RandomTime(Random& random, std::int64_t from, std::int64_t to) {
  return from + std::int64_t(random.next() % std::uint64_t(to - from));
}

// Picks an index with chance proportional to its weight. With weights 14 and 18 first, pick 20
// skips the first (leaving 6) and returns index 1.
template <typename Array>
std::size_t Weighted(Random& random, const Array& items) {
  unsigned total = 0;
  for (const auto& item : items) total += item.weight;
  unsigned pick = random.below(total);
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (pick < items[k].weight) return k;
    pick -= items[k].weight;
  }
  // Reached only when every weight is zero.
  return 0;
}

// ---- one managed PC: a pure function of the seed and its number

struct Pc {
  // A PC's fields are set only by MakePc.
  std::uint64_t index = 0;
  std::size_t department = 0;
  std::string user;
  std::string userFolder;
  std::string name;
  std::size_t cpu = 0, system = 0, os = 0;
  int memoryMB = 0, diskGB = 0;
  // Seeds pcRandom in appendRecord and feeds the modulo tests behind MAC, BIOS, hotfix count,
  // architecture and disk choices.
  std::uint64_t salt = 0;  // further per-PC choices
};

// The stream depends only on seed and index, so PC 7 gets the same fields in every report. Draws
// happen in a fixed order, and moving or adding one changes every PC after that point.
Pc MakePc(std::uint64_t seed, std::uint64_t index) {
  Random random(Mix(seed ^ 0x5043ULL) + index * 0x9E3779B97F4A7C15ULL);
  Pc pc;
  pc.index = index;
  pc.department = Weighted(random, kDepartments);
  // Overseas departments have English names; elsewhere most users are Korean.
  const bool english = kDepartments[pc.department].code.front() == 'G' ||
                       kDepartments[pc.department].code == "ITOPS" ? random.chance(70)
                                                                    : random.chance(12);
  if (english) {
    const std::string_view given = kEnglishGivenNames[random.below(kEnglishGivenNames.size())];
    pc.user = std::string(given) + " " + std::string(kEnglishSurnames[random.below(kEnglishSurnames.size())]);
    pc.userFolder = std::string(given);
    std::transform(pc.userFolder.begin(), pc.userFolder.end(), pc.userFolder.begin(),
                   [](char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  } else {
    pc.user = std::string(kKoreanSurnames[random.below(kKoreanSurnames.size())]) +
              std::string(kKoreanGivenNames[random.below(kKoreanGivenNames.size())]);
    // Folders repeat every 9000 PCs, running from user1000 to user9999.
    pc.userFolder = "user" + std::to_string(1000 + index % 9000);
  }
  std::string number = std::to_string(index + 1);
  // Pads to at least four digits: index 6 gives "0007", so the name reads like "DEV-PC0007".
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  pc.name = std::string(kDepartments[pc.department].code) + "-PC" + number;
  pc.cpu = random.below(kCpus.size());
  pc.system = random.below(kSystems.size());
  pc.os = Weighted(random, kOperatingSystems);
  static constexpr int kMemory[] = {4096, 8192, 8192, 16384, 16384, 32768};
  static constexpr int kDisk[] = {128, 256, 256, 500, 512, 1000};
  pc.memoryMB = kMemory[random.below(6)];
  pc.diskGB = kDisk[random.below(6)];
  // Drawn last, so it depends on all the draws before it.
  pc.salt = random.next();
  return pc;
}

// Variants below kVariants.size() use that list. Larger numbers are spelled in base 26 with the
// lowest digit first, so 26 gives "ab".
std::string DetectionName(const Detection& family, std::size_t variant) {
  std::string name(family.family);
  name.push_back('.');
  if (variant < kVariants.size()) {
    name += kVariants[variant];
  } else {
    for (std::size_t v = variant; v > 0; v /= 26) name.push_back(char('a' + v % 26));
  }
  return name;
}

// Weighted for an inline list of (text, weight) pairs.
std::string_view Choice(Random& random, std::initializer_list<std::pair<std::string_view, unsigned>> items) {
  unsigned total = 0;
  for (const auto& item : items) total += item.second;
  unsigned pick = random.below(total);
  for (const auto& item : items) {
    if (pick < item.second) return item.first;
    pick -= item.second;
  }
  return items.begin()->first;
}

// Only these type names are looked up; any other type, including "Virus" and "Adware", gets the
// last level.
std::string_view RiskOf(std::string_view type) {
  if (type == "Ransomware" || type == "HackTool" || type == "Dropper") return kRiskLevels[0];
  if (type == "Spyware") return kRiskLevels[1];
  return kRiskLevels[2];
}

}  // namespace

// The number of PCs that events spread over grows with the record count: 200 records give 16,
// which is raised to 20, and 12000 records give 1000.
RecordMaker::RecordMaker(const ReportSpec& spec, std::uint64_t seed, std::uint64_t records)
    : m_spec(spec), m_seed(seed), m_records(records),
      m_pcCount(std::clamp<std::uint64_t>(records / 12, 20, 200000)) {}

// The column names joined by the field token, with no token before the first or after the last.
void RecordMaker::appendHeader(std::string& out, std::string_view fieldToken) const {
  bool first = true;
  for (const auto& column : m_spec.columns) {
    if (!first) out += fieldToken;
    first = false;
    out += column.first;
  }
}

void RecordMaker::appendRecord(std::uint64_t i, std::string& out, std::string_view fieldToken) const {
  // Each report draws from its own stream, so adding a report changes no other.
  const std::uint64_t reportSeed = Mix(m_seed ^ HashName(m_spec.name));
  // Each row gets its own stream from reportSeed + i, so rows can be made in any order.
  Random random(Mix(reportSeed + i));
  // The warp's phase comes from the report, giving each report its own busy months, in [0, 6.28).
  const double phase = double(reportSeed % 628) / 100.0;

  // The record's subject and the facts every column may draw on.
  std::uint64_t pcIndex = 0;
  int part = 0;
  // Only Pc and PcPart tie the PC to i, so those reports list PCs in order even beyond m_pcCount;
  // the other subjects draw a PC from the first m_pcCount.
  switch (m_spec.subject) {
    case Subject::Pc: pcIndex = i; break;
    case Subject::PcPart: pcIndex = i / 2; part = int(i % 2); break;
    default: pcIndex = random.below(std::uint32_t(m_pcCount)); break;
  }
  const Pc pc = MakePc(m_seed, pcIndex);
  // A field drawn from pcRandom matches across reports only when the pcRandom columns before it
  // are the same in both reports.
  Random pcRandom(pc.salt);  // facts of the PC that several reports share

  const Detection* detection = nullptr;
  std::string detectionName;
  switch (m_spec.subject) {
    case Subject::Virus: {
      const auto& family = kVirusFamilies[random.skewed(kVirusFamilies.size())];
      detection = &family;
      detectionName = DetectionName(family, random.skewed(kVariants.size()));
      break;
    }
    case Subject::MalCode: {
      const auto& family = kMalCodeFamilies[random.skewed(kMalCodeFamilies.size())];
      detection = &family;
      detectionName = DetectionName(family, random.skewed(kVariants.size()));
      break;
    }
    case Subject::Adware: {
      const auto& family = kAdwareFamilies[random.skewed(kAdwareFamilies.size())];
      detection = &family;
      detectionName = DetectionName(family, random.skewed(kVariants.size()));
      break;
    }
    // Walks every family before the next variant: i = 20 gives the third family with variant "b".
    case Subject::VirusName:
      detection = &kVirusFamilies[i % kVirusFamilies.size()];
      detectionName = DetectionName(*detection, i / kVirusFamilies.size());
      break;
    case Subject::MalCodeName:
      detection = &kMalCodeFamilies[i % kMalCodeFamilies.size()];
      detectionName = DetectionName(*detection, i / kMalCodeFamilies.size());
      break;
    default: break;
  }
  // Title reports walk the 30 products in turn; other reports favour the top of the list.
  const std::size_t softwareIndex = m_spec.subject == Subject::SoftwareTitle
                                        ? i % kSoftware.size()
                                        : random.skewed(kSoftware.size());
  const Software& software = kSoftware[softwareIndex];
  // These draws happen for every row whether or not a column uses them, so the column loop's
  // stream starts at the same point in every report. Adding or removing a draw here shifts every
  // random column.
  const LogTemplate& log = kLogMessages[random.below(kLogMessages.size())];
  const std::int64_t eventTime = EventTime(i, m_records, random, phase);
  // First detections fall between 200 days before the year and 30 days before its end.
  const std::int64_t firstSeen = RandomTime(random, kYearStart - 200 * kDay, kYearEnd - 30 * kDay);
  const std::uint32_t detectionCount = 1 + random.skewed(4000);
  const Cpu& cpu = kCpus[pc.cpu];
  const OperatingSystem& os = kOperatingSystems[pc.os];

  bool first = true;
  for (const auto& column : m_spec.columns) {
    if (!first) out += fieldToken;
    first = false;
    // Columns that draw from random take the draws in column order, so reordering a report's
    // columns changes its values.
    switch (column.second) {
      case Field::PCName: out += pc.name; break;
      // 10.(10 + department).(index / 250 % 256).(index % 250 + 2): PC 600 in department 1 gets
      // 10.11.2.102.
      case Field::IPAddress:
        out += "10.";
        AppendNumber(out, 10 + std::int64_t(pc.department));
        out.push_back('.');
        AppendNumber(out, std::int64_t(pc.index / 250 % 256));
        out.push_back('.');
        AppendNumber(out, std::int64_t(pc.index % 250 + 2));
        break;
      // Writes the low four bytes of Mix(salt), least significant byte first, after a fixed
      // two-byte prefix.
      case Field::MACAddress: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::uint64_t bits = Mix(pc.salt);
        out += "00-1A-";
        for (int b = 0; b < 4; ++b) {
          const unsigned byte = unsigned(bits >> (8 * b)) & 0xFF;
          out.push_back(kHex[byte >> 4]);
          out.push_back(kHex[byte & 15]);
          if (b < 3) out.push_back('-');
        }
        break;
      }
      case Field::UserName: out += pc.user; break;
      case Field::Department: out += kDepartments[pc.department].name; break;
      case Field::CPU: out += cpu.name; break;
      case Field::Cores: AppendNumber(out, cpu.cores); break;
      case Field::ClockMHz: AppendNumber(out, cpu.clockMHz); break;
      // x86 for any OS whose name contains "XP", and for one PC in nine by salt.
      case Field::Architecture: out += (os.name.find("XP") != std::string_view::npos || pc.salt % 9 == 0) ? "x86" : "x64"; break;
      case Field::MemoryMB: AppendNumber(out, pc.memoryMB); break;
      case Field::DiskGB: AppendNumber(out, pc.diskGB); break;
      case Field::Manufacturer: out += kSystems[pc.system].manufacturer; break;
      case Field::Model: out += kSystems[pc.system].model; break;
      case Field::BIOSVersion:
        out += "BIOS ";
        AppendNumber(out, 1 + std::int64_t(pc.salt % 3));
        out.push_back('.');
        AppendNumber(out, std::int64_t(pc.salt / 3 % 40));
        break;
      case Field::OS: out += os.name; break;
      case Field::OSVersion: out += os.version; break;
      case Field::ServicePack: out += os.servicePack; break;
      // Before the year, up to 1800 days back.
      case Field::OSInstalledAt: AppendDate(out, RandomTime(pcRandom, kYearStart - 1800 * kDay, kYearStart)); break;
      case Field::HotfixCount: AppendNumber(out, 10 + std::int64_t(pc.salt % 190)); break;
      case Field::LastUpdateAt: AppendDate(out, RandomTime(pcRandom, kYearEnd - 90 * kDay, kYearEnd)); break;
      case Field::CollectedAt: AppendDate(out, RandomTime(pcRandom, kYearEnd - 7 * kDay, kYearEnd)); break;
      case Field::LastBoot: AppendDate(out, RandomTime(pcRandom, kYearEnd - 20 * kDay, kYearEnd)); break;
      case Field::AgentVersion: out += Choice(pcRandom, {{"5.2.1034", 70}, {"5.1.980", 20}, {"4.8.712", 10}}); break;
      case Field::Status: out += Choice(random, {{"Online", 70}, {"Offline", 25}, {"Uninstalled", 5}}); break;
      case Field::LastSeen: AppendDate(out, RandomTime(random, kYearEnd - 40 * kDay, kYearEnd)); break;
      case Field::Drive: out += part == 0 ? "C:" : "D:"; break;
      case Field::DiskModel: out += kDiskModels[(pc.salt + std::uint64_t(part)) % kDiskModels.size()]; break;
      // Drive C shows 93% of the nominal size, so 512 becomes 476; drive D is always 931.
      case Field::CapacityGB: AppendNumber(out, part == 0 ? pc.diskGB * 93 / 100 : 931); break;
      // Free space is below 90% of the disk on C (128 gives below(115)) and below 900 on D.
      case Field::FreeGB: AppendNumber(out, std::int64_t(random.below(std::uint32_t(part == 0 ? pc.diskGB * 9 / 10 : 900)))); break;
      case Field::FileSystem: out += part == 1 && pc.salt % 5 == 0 ? "exFAT" : "NTFS"; break;
      case Field::Slot: out += part == 0 ? "DIMM0" : "DIMM1"; break;
      // The memory type and the speed on the SpeedMHz line follow from the CPU entry, not from a
      // draw.
      case Field::MemoryType: out += cpu.clockMHz == 2100 ? "DDR5" : (cpu.name.find("4590") != std::string_view::npos ? "DDR3" : "DDR4"); break;
      case Field::ModuleSizeMB: AppendNumber(out, pc.memoryMB / 2); break;
      case Field::SpeedMHz: AppendNumber(out, cpu.clockMHz == 2100 ? 4800 : (cpu.name.find("4590") != std::string_view::npos ? 1600 : 2666)); break;
      case Field::TotalMemoryMB: AppendNumber(out, pc.memoryMB); break;
      case Field::SoftwareName: out += software.name; break;
      case Field::Version:
        out += software.version;
        // After the first 30 rows of a title report, names repeat with a suffix: row 35 writes the
        // version plus ".1".
        if (m_spec.subject == Subject::SoftwareTitle && i >= kSoftware.size()) {
          out.push_back('.');
          AppendNumber(out, std::int64_t(i / kSoftware.size()));
        }
        break;
      case Field::Publisher: out += software.publisher; break;
      case Field::SoftwareCategory: out += software.category; break;
      case Field::InstallPath: out += "C:\\Program Files\\"; out += software.folder; break;
      // Adds up to a tenth of the base size; the +1 keeps below() from getting zero.
      case Field::SizeMB: AppendNumber(out, software.sizeMB + std::int64_t(random.below(std::uint32_t(software.sizeMB / 10 + 1)))); break;
      case Field::InstalledAt: AppendDate(out, RandomTime(random, kYearStart - 1000 * kDay, kYearEnd)); break;
      case Field::InstallCount: AppendNumber(out, 1 + std::int64_t(random.skewed(std::uint32_t(m_pcCount * 10)))); break;
      case Field::EventAt: AppendDate(out, eventTime); break;
      case Field::EventType: out += Choice(random, {{"Install", 70}, {"Update", 20}, {"Uninstall", 10}}); break;
      case Field::LoggedAt: AppendDate(out, eventTime); break;
      case Field::Level: out += log.level; break;
      case Field::LogCategory: out += log.category; break;
      // Left empty for templates not about a PC.
      case Field::LogPCName: if (log.concernsPc) out += pc.name; break;
      case Field::Message: out += log.message; break;
      case Field::DetectedAt: AppendDate(out, eventTime); break;
      case Field::DetectionName: out += detectionName; break;
      case Field::DetectionType: if (detection) out += detection->type; break;
      // Empty for subjects without a detection, as are DetectionType and RiskLevel.
      case Field::AdwareCategory: if (detection) out += detection->type; break;
      case Field::FilePath:
        // About 15% of paths are temp files, and the rest lie under the PC's user folder.
        if (random.chance(15)) {
          out += "C:\\Windows\\Temp\\";
          out += "~DF";
          AppendNumber(out, 1000 + random.below(9000));
          out += ".tmp";
        } else {
          out += "C:\\Users\\";
          out += pc.userFolder;
          out.push_back('\\');
          out += kInfectedFiles[random.below(kInfectedFiles.size())];
        }
        break;
      case Field::Action: out += Choice(random, {{kActions[0], 35}, {kActions[1], 25}, {kActions[2], 25}, {kActions[3], 10}, {kActions[4], 5}}); break;
      case Field::EngineVersion: {
        // Yesterday's engine, "YYYY.MM.DD.0N".
        const std::size_t at = out.size();
        AppendDate(out, eventTime - kDay, false);
        // Replaces only from at, so dashes written earlier in the row stay as they are.
        std::replace(out.begin() + std::ptrdiff_t(at), out.end(), '-', '.');
        out += ".0";
        // Whole days hold a multiple of 4 hours, so this is hour of day % 4 + 1: an event at 10:00
        // on 2026-03-05 gives "2026.03.04.03".
        AppendNumber(out, 1 + (eventTime / 3600) % 4);
        break;
      }
      case Field::RiskLevel: if (detection) out += RiskOf(detection->type); break;
      case Field::FirstDetectedAt: AppendDate(out, firstSeen); break;
      // Up to 199 days and one hour after firstSeen, capped at kYearEnd.
      case Field::LastDetectedAt: AppendDate(out, std::min(kYearEnd, firstSeen + std::int64_t(random.below(200)) * kDay + 3600)); break;
      case Field::DetectionCount: AppendNumber(out, detectionCount); break;
      // At most the smaller of the detection count and the number of PCs.
      case Field::PCCount: AppendNumber(out, 1 + std::int64_t(random.below(std::min<std::uint32_t>(detectionCount, std::uint32_t(m_pcCount))))); break;
    }
  }
}

}  // namespace datagen
