/*
 * Builds the table of report specifications once, on the first call to Catalogue, and keeps it in
 * a function-local static for the rest of the program. Each spec pairs a report name with a
 * subject and an ordered list of columns, each column a name and the Field that fills it.
 * FindReport scans that table by exact name and returns a pointer into it, so the pointer stays
 * valid as long as the program runs.
 */
#include "catalogue.h"

namespace datagen {

namespace {

using F = Field;
using S = Subject;

// Columns used by many reports are declared once as named pairs; a column that only one or a few
// reports need is written inline. A column name does not fix its Field: VirusName, MalCodeName and
// AdwareName all carry F::DetectionName, while "Category" means F::SoftwareCategory,
// F::LogCategory or F::AdwareCategory depending on the report.
std::vector<ReportSpec> BuildCatalogue() {
  const std::pair<std::string_view, Field> pc{"PCName", F::PCName}, ip{"IPAddress", F::IPAddress},
      mac{"MACAddress", F::MACAddress}, user{"UserName", F::UserName},
      dept{"Department", F::Department}, cpu{"CPU", F::CPU}, mem{"MemoryMB", F::MemoryMB},
      disk{"DiskGB", F::DiskGB}, os{"OS", F::OS}, sp{"ServicePack", F::ServicePack},
      sw{"SoftwareName", F::SoftwareName}, ver{"Version", F::Version},
      pub{"Publisher", F::Publisher}, inst{"InstalledAt", F::InstalledAt},
      swcat{"Category", F::SoftwareCategory}, at{"DetectedAt", F::DetectedAt},
      act{"Action", F::Action}, path{"FilePath", F::FilePath}, virus{"VirusName", F::DetectionName},
      vtype{"VirusType", F::DetectionType}, mal{"MalCodeName", F::DetectionName},
      mtype{"MalCodeType", F::DetectionType};

  // Each braced list gives the columns in their output order, and the specs appear in the order
  // Catalogue returns them. The same header can map to different fields: "InstalledAt" in
  // TVR_Hardware_OS is F::OSInstalledAt, not the F::InstalledAt of `inst`. TVR_Virus_List and
  // TVR_MalCode_List use S::VirusName and S::MalCodeName, where the other virus and malicious-code
  // reports use S::Virus and S::MalCode. Every report name is distinct, so FindReport's first
  // match is the only one.
  return {
      {"TVRC_Hardware_2", S::Pc, {pc, ip, user, dept, cpu, mem, disk, os, {"CollectedAt", F::CollectedAt}}},
      {"TVRC_Node", S::Pc, {pc, ip, mac, dept, {"AgentVersion", F::AgentVersion}, {"Status", F::Status}, {"LastSeen", F::LastSeen}}},
      {"TVRC_Software", S::Installation, {pc, user, dept, sw, ver, pub, inst}},
      {"TVRC_Software_Install", S::Installation, {{"EventAt", F::EventAt}, pc, user, dept, sw, ver, {"EventType", F::EventType}}},
      {"TVRC_Log", S::Log, {{"LoggedAt", F::LoggedAt}, {"Level", F::Level}, {"Category", F::LogCategory}, {"PCName", F::LogPCName}, user, {"Message", F::Message}}},
      {"TVRC_Virus", S::Virus, {at, pc, ip, user, dept, virus, path, act}},
      {"TVRC_Adware", S::Adware, {at, pc, ip, user, dept, {"AdwareName", F::DetectionName}, {"Category", F::AdwareCategory}, act}},
      {"TVRC_PC", S::Pc, {pc, ip, mac, user, dept, os, {"LastBoot", F::LastBoot}}},
      {"TVRC_Software_2", S::SoftwareTitle, {sw, ver, pub, swcat, {"InstallCount", F::InstallCount}}},
      {"TVRC_Hardware", S::Pc, {pc, user, dept, {"Manufacturer", F::Manufacturer}, {"Model", F::Model}, cpu, mem, disk, os}},
      {"TVR_Hardware", S::Pc, {pc, ip, user, dept, cpu, mem, disk, os, sp}},
      {"TVR_Hardware_HDD", S::PcPart, {pc, user, dept, {"Drive", F::Drive}, {"DiskModel", F::DiskModel}, {"CapacityGB", F::CapacityGB}, {"FreeGB", F::FreeGB}, {"FileSystem", F::FileSystem}}},
      {"TVR_Hardware_Memory", S::PcPart, {pc, user, dept, {"Slot", F::Slot}, {"MemoryType", F::MemoryType}, {"ModuleSizeMB", F::ModuleSizeMB}, {"SpeedMHz", F::SpeedMHz}, {"TotalMemoryMB", F::TotalMemoryMB}}},
      {"TVR_Hardware_OS", S::Pc, {pc, user, dept, os, {"OSVersion", F::OSVersion}, {"Architecture", F::Architecture}, {"InstalledAt", F::OSInstalledAt}}},
      {"TVR_Hardware_SP", S::Pc, {pc, user, dept, os, sp, {"HotfixCount", F::HotfixCount}, {"LastUpdateAt", F::LastUpdateAt}}},
      {"TVR_Software", S::Installation, {pc, user, dept, sw, ver, pub, inst}},
      {"TVR_Software_All", S::Installation, {sw, ver, pub, swcat, pc, dept, inst}},
      {"TVR_Software_Top10", S::Installation, {sw, pub, ver, pc, dept, inst}},
      {"TVR_Software_Type", S::Installation, {swcat, sw, ver, pub, pc, dept}},
      {"TVR_Virus_Detail", S::Virus, {at, pc, ip, user, dept, virus, vtype, path, act, {"EngineVersion", F::EngineVersion}}},
      {"TVR_Virus_Group", S::Virus, {dept, pc, user, virus, at, act}},
      {"TVR_Virus_List", S::VirusName, {virus, vtype, {"FirstDetectedAt", F::FirstDetectedAt}, {"LastDetectedAt", F::LastDetectedAt}, {"DetectionCount", F::DetectionCount}, {"PCCount", F::PCCount}}},
      {"TVR_Virus_Node", S::Virus, {pc, ip, dept, virus, path, at, act}},
      {"TVR_Virus_Top10", S::Virus, {virus, vtype, pc, dept, at}},
      {"TVR_Virus_User", S::Virus, {user, dept, pc, virus, at, act}},
      {"TVR_Virus_User_Top10", S::Virus, {user, dept, pc, virus, at}},
      {"TVR_MalCode_Detail", S::MalCode, {at, pc, ip, user, dept, mal, mtype, path, act, {"RiskLevel", F::RiskLevel}}},
      {"TVR_MalCode_Group", S::MalCode, {dept, pc, user, mal, at, act}},
      {"TVR_Hardware_CPU", S::Pc, {pc, user, dept, cpu, {"Cores", F::Cores}, {"ClockMHz", F::ClockMHz}, {"Architecture", F::Architecture}}},
      {"TVR_MalCode_List", S::MalCodeName, {mal, mtype, {"FirstDetectedAt", F::FirstDetectedAt}, {"LastDetectedAt", F::LastDetectedAt}, {"DetectionCount", F::DetectionCount}, {"PCCount", F::PCCount}}},
      {"TVR_MalCode_Node", S::MalCode, {pc, ip, dept, mal, path, at, act}},
      {"TVR_MalCode_Top10", S::MalCode, {mal, mtype, pc, dept, at}},
      {"TVR_MalCode_User", S::MalCode, {user, dept, pc, mal, at, act}},
      {"TVR_MalCode_User_Top10", S::MalCode, {user, dept, pc, mal, at}},
      {"TVR_Software_Detail", S::Installation, {pc, ip, user, dept, sw, ver, pub, {"InstallPath", F::InstallPath}, {"SizeMB", F::SizeMB}, inst}},
      {"TVR_Hardware_User", S::Pc, {user, dept, pc, ip, cpu, mem, disk, os}},
      {"TVR_Virus_Month", S::Virus, {at, virus, vtype, pc, dept, act}},
      {"TVR_MalCode_Month", S::MalCode, {at, mal, mtype, pc, dept, act}},
      {"TVR_Hardware_Detail", S::Pc, {pc, ip, mac, user, dept, {"Manufacturer", F::Manufacturer}, {"Model", F::Model}, cpu, {"Cores", F::Cores}, mem, disk, os, sp, {"BIOSVersion", F::BIOSVersion}, {"CollectedAt", F::CollectedAt}}},
  };
}

}  // namespace

const std::vector<ReportSpec>& Catalogue() {
  // Initialising a function-local static is thread-safe in C++ and happens once; later calls
  // return the same vector, which is what keeps FindReport's pointers valid.
  static const std::vector<ReportSpec> catalogue = BuildCatalogue();
  return catalogue;
}

// A linear scan in catalogue order with exact, case-sensitive comparison; "tvr_virus_list" or an
// unknown name returns nullptr.
const ReportSpec* FindReport(std::string_view name) {
  for (const ReportSpec& spec : Catalogue()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace datagen
