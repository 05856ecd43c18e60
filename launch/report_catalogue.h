#pragma once
// The fixed catalogue of the console's reports and the selection of one of
// them by the selector at the start of the argument text ("/reports12").

#include <array>
#include <string_view>

namespace launch {

struct CatalogueEntry {
  std::u16string_view family;  // "/console" or "/reports"
  std::u16string_view number;  // "0" to "28"
  std::u16string_view dataFile;
  std::u16string_view templateName;
};

// Within each family the order is the test order: a two-digit number comes
// before the one-digit number that is its first digit, except where the
// console's own table put one-digit entries first. The order decides which
// entry a selector such as "/reports30" picks, so it must not be sorted.
inline constexpr std::array<CatalogueEntry, 39> kReportCatalogue = {{
    {u"/console", u"10", u"TVRC_Hardware_2.txt", u"TVRC_Hardware_2.ozr"},
    {u"/console", u"1", u"TVRC_Node.txt", u"TVRC_Node.ozr"},
    {u"/console", u"2", u"TVRC_Software.txt", u"TVRC_Software.ozr"},
    {u"/console", u"3", u"TVRC_Software_Install.txt", u"TVRC_Software_Install.ozr"},
    {u"/console", u"4", u"TVRC_Log.txt", u"TVRC_Log.ozr"},
    {u"/console", u"5", u"TVRC_Virus.txt", u"TVRC_Virus.ozr"},
    {u"/console", u"6", u"TVRC_Adware.txt", u"TVRC_Adware.ozr"},
    {u"/console", u"7", u"TVRC_PC.txt", u"TVRC_PC.ozr"},
    {u"/console", u"8", u"TVRC_Software_2.txt", u"TVRC_Software_2.ozr"},
    {u"/console", u"9", u"TVRC_Hardware.txt", u"TVRC_Hardware.ozr"},
    {u"/reports", u"0", u"TVR_Hardware.txt", u"TVR_Hardware.ozr"},
    {u"/reports", u"3", u"TVR_Hardware_HDD.txt", u"TVR_Hardware_HDD.ozr"},
    {u"/reports", u"4", u"TVR_Hardware_Memory.txt", u"TVR_Hardware_Memory.ozr"},
    {u"/reports", u"5", u"TVR_Hardware_OS.txt", u"TVR_Hardware_OS.ozr"},
    {u"/reports", u"6", u"TVR_Hardware_SP.txt", u"TVR_Hardware_SP.ozr"},
    {u"/reports", u"7", u"TVR_Software.txt", u"TVR_Software.ozr"},
    {u"/reports", u"8", u"TVR_Software_All.txt", u"TVR_Software_All.ozr"},
    {u"/reports", u"9", u"TVR_Software_Top10.txt", u"TVR_Software_Top10.ozr"},
    {u"/reports", u"10", u"TVR_Software_Type.txt", u"TVR_Software_Type.ozr"},
    {u"/reports", u"11", u"TVR_Virus_Detail.txt", u"TVR_Virus_Detail.ozr"},
    {u"/reports", u"12", u"TVR_Virus_Group.txt", u"TVR_Virus_Group.ozr"},
    {u"/reports", u"13", u"TVR_Virus_List.txt", u"TVR_Virus_List.ozr"},
    {u"/reports", u"14", u"TVR_Virus_Node.txt", u"TVR_Virus_Node.ozr"},
    {u"/reports", u"15", u"TVR_Virus_Top10.txt", u"TVR_Virus_Top10.ozr"},
    {u"/reports", u"16", u"TVR_Virus_User.txt", u"TVR_Virus_User.ozr"},
    {u"/reports", u"17", u"TVR_Virus_User_Top10.txt", u"TVR_Virus_User_Top10.ozr"},
    {u"/reports", u"18", u"TVR_MalCode_Detail.txt", u"TVR_MalCode_Detail.ozr"},
    {u"/reports", u"19", u"TVR_MalCode_Group.txt", u"TVR_MalCode_Group.ozr"},
    {u"/reports", u"1", u"TVR_Hardware_CPU.txt", u"TVR_Hardware_CPU.ozr"},
    {u"/reports", u"20", u"TVR_MalCode_List.txt", u"TVR_MalCode_List.ozr"},
    {u"/reports", u"21", u"TVR_MalCode_Node.txt", u"TVR_MalCode_Node.ozr"},
    {u"/reports", u"22", u"TVR_MalCode_Top10.txt", u"TVR_MalCode_Top10.ozr"},
    {u"/reports", u"23", u"TVR_MalCode_User.txt", u"TVR_MalCode_User.ozr"},
    {u"/reports", u"24", u"TVR_MalCode_User_Top10.txt", u"TVR_MalCode_User_Top10.ozr"},
    {u"/reports", u"25", u"TVR_Software_Detail.txt", u"TVR_Software_Detail.ozr"},
    {u"/reports", u"26", u"TVR_Hardware_User.txt", u"TVR_Hardware_User.ozr"},
    {u"/reports", u"27", u"TVR_Virus_Month.txt", u"TVR_Virus_Month.ozr"},
    {u"/reports", u"28", u"TVR_MalCode_Month.txt", u"TVR_MalCode_Month.ozr"},
    {u"/reports", u"2", u"TVR_Hardware_Detail.txt", u"TVR_Hardware_Detail.ozr"},
}};

struct ReportSelection {
  enum class Kind { None, Selected, Refused };
  Kind kind = Kind::None;
  std::u16string_view dataFile;      // set only when selected
  std::u16string_view templateName;  // set only when selected
};

// Pure: no state, no side effects. See report_catalogue.cpp for the rules.
ReportSelection SelectReport(std::u16string_view argumentText);

}  // namespace launch
