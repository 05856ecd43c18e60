#pragma once
// The 39 reports of the console's catalogue: what each record stands for and
// which columns it has (docs/sample-data-columns.md describes them).

#include <string_view>
#include <utility>
#include <vector>

namespace datagen {

enum class Field {
  PCName, IPAddress, MACAddress, UserName, Department,
  CPU, Cores, ClockMHz, Architecture, MemoryMB, DiskGB, Manufacturer, Model, BIOSVersion,
  OS, OSVersion, ServicePack, OSInstalledAt, HotfixCount, LastUpdateAt, CollectedAt, LastBoot,
  AgentVersion, Status, LastSeen,
  Drive, DiskModel, CapacityGB, FreeGB, FileSystem,
  Slot, MemoryType, ModuleSizeMB, SpeedMHz, TotalMemoryMB,
  SoftwareName, Version, Publisher, SoftwareCategory, InstallPath, SizeMB, InstalledAt, InstallCount,
  EventAt, EventType,
  LoggedAt, Level, LogCategory, LogPCName, Message,
  DetectedAt, DetectionName, DetectionType, AdwareCategory, FilePath, Action, EngineVersion, RiskLevel,
  FirstDetectedAt, LastDetectedAt, DetectionCount, PCCount,
};

// What one record stands for.
enum class Subject {
  Pc,            // record i is PC i
  PcPart,        // two records per PC (disks, memory modules)
  Virus,         // one virus detection
  MalCode,       // one malicious-code detection
  Adware,        // one adware detection
  Installation,  // one installed product on one PC
  Log,           // one console event
  VirusName,     // record i is the i-th distinct virus
  MalCodeName,   // record i is the i-th distinct malicious code
  SoftwareTitle, // record i is the i-th distinct product
};

struct ReportSpec {
  std::string_view name;
  Subject subject;
  std::vector<std::pair<std::string_view, Field>> columns;  // header name, content
};

const std::vector<ReportSpec>& Catalogue();
const ReportSpec* FindReport(std::string_view name);

}  // namespace datagen
