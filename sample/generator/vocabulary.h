/*
 * Holds the fixed tables the record maker draws words and numbers from: departments, user names,
 * hardware, operating systems, products, detection families, actions and log messages. The record
 * maker picks entries uniformly, by weight, by a skew toward the front, or by the row number, so
 * each table's order and size help shape the output. Several entries also carry values that code
 * elsewhere tests directly, such as department codes, CPU clocks and names, and the OS name.
 */
#pragma once
// The words sample records are made of: names, departments, products,
// detections. Mostly Korean where a Korean console would show Korean, with
// the English names a mixed workforce brings.

#include <array>
#include <string_view>

namespace datagen {

using std::string_view_literals::operator""sv;

// Picked by Weighted, so the weights need not total 100.
struct Department {
  std::string_view name;
  // Codes starting with 'G', and the code "ITOPS", give English user names 70% of the time instead
  // of 12%.
  std::string_view code;  // prefix of the department's PC names
  unsigned weight;        // relative head count
};

// The weights total 106, so the first entry comes up in 14 of 106 picks. The index also sets the
// IP's second octet to 10 plus the index, so reordering renumbers the addresses.
inline constexpr std::array kDepartments = {
    Department{"영업부", "SALES", 14},       Department{"개발팀", "DEV", 18},
    Department{"인사팀", "HR", 5},           Department{"재무팀", "FIN", 6},
    Department{"마케팅팀", "MKT", 8},        Department{"총무부", "GA", 4},
    Department{"기술지원팀", "TS", 9},       Department{"품질관리팀", "QA", 7},
    Department{"연구소", "LAB", 10},         Department{"경영지원실", "MGMT", 4},
    Department{"IT Operations", "ITOPS", 6}, Department{"Global Sales", "GSALES", 5},
    Department{"Finance", "GFIN", 3},        Department{"생산관리팀", "PROD", 7},
};

// 20 surnames and 30 given names give 600 Korean names, so users can share a name.
inline constexpr std::array kKoreanSurnames = {
    "김"sv, "이"sv, "박"sv, "최"sv, "정"sv, "강"sv, "조"sv, "윤"sv, "장"sv, "임"sv,
    "한"sv, "오"sv, "서"sv, "신"sv, "권"sv, "황"sv, "안"sv, "송"sv, "류"sv, "홍"sv};
inline constexpr std::array kKoreanGivenNames = {
    "민준"sv, "서연"sv, "도윤"sv, "지우"sv, "하준"sv, "서윤"sv, "예준"sv, "하은"sv, "지호"sv,
    "수아"sv, "준서"sv, "지민"sv, "현우"sv, "채원"sv, "건우"sv, "지윤"sv, "우진"sv, "은서"sv,
    "선우"sv, "민서"sv, "성민"sv, "영희"sv, "철수"sv, "정훈"sv, "미경"sv, "상훈"sv, "혜진"sv,
    "동현"sv, "수빈"sv, "재원"sv};
// The given name, lowercased, also becomes the user folder, so users with the same given name
// share folder paths.
inline constexpr std::array kEnglishGivenNames = {
    "John"sv, "Emily"sv, "Michael"sv, "Sarah"sv, "David"sv, "Jessica"sv, "James"sv,
    "Laura"sv, "Daniel"sv, "Olivia"sv, "Kevin"sv, "Grace"sv, "Brian"sv, "Hannah"sv};
inline constexpr std::array kEnglishSurnames = {
    "Smith"sv, "Johnson"sv, "Brown"sv, "Davis"sv, "Wilson"sv, "Miller"sv, "Taylor"sv,
    "Anderson"sv, "Thomas"sv, "Moore"sv, "Martin"sv, "Lee"sv, "Park"sv, "Kim"sv};

// The record maker picks DDR5 and 4800 MHz for a 2100 MHz clock, and DDR3 and 1600 MHz for a name
// containing "4590"; editing those entries changes memory output.
struct Cpu {
  std::string_view name;
  int cores;
  int clockMHz;
};
// Picked uniformly by index, as are kSystems.
inline constexpr std::array kCpus = {
    Cpu{"Intel(R) Core(TM) i5-8500 CPU @ 3.00GHz", 6, 3000},
    Cpu{"Intel(R) Core(TM) i5-10400 CPU @ 2.90GHz", 6, 2900},
    Cpu{"Intel(R) Core(TM) i7-10700 CPU @ 2.90GHz", 8, 2900},
    Cpu{"Intel(R) Core(TM) i7-12700 CPU @ 2.10GHz", 12, 2100},
    Cpu{"Intel(R) Core(TM) i3-7100 CPU @ 3.90GHz", 2, 3900},
    Cpu{"Intel(R) Core(TM) i5-4590 CPU @ 3.30GHz", 4, 3300},
    Cpu{"AMD Ryzen 5 5600G with Radeon Graphics", 6, 3900},
    Cpu{"AMD Ryzen 7 5700U with Radeon Graphics", 8, 1800},
    Cpu{"Intel(R) Core(TM) i5-1135G7 @ 2.40GHz", 4, 2400},
    Cpu{"Intel(R) Xeon(R) Silver 4210R CPU @ 2.40GHz", 10, 2400},
};

struct System {
  std::string_view manufacturer;
  std::string_view model;
};
inline constexpr std::array kSystems = {
    System{"Samsung Electronics", "DB400T8B"},   System{"Samsung Electronics", "NT950XDA"},
    System{"LG Electronics", "15U590-GR36K"},    System{"LG Electronics", "Z80R"},
    System{"Dell Inc.", "OptiPlex 7080"},        System{"Dell Inc.", "Latitude 5420"},
    System{"HP", "ProDesk 400 G7"},              System{"HP", "EliteBook 840 G8"},
    System{"LENOVO", "ThinkCentre M720s"},       System{"LENOVO", "ThinkPad T14 Gen 2"},
    System{"TG삼보", "DM-B460"},                  System{"주연테크", "J5400P"},
};

// The weights total 100, so each is a percentage. An empty servicePack leaves that field blank.
struct OperatingSystem {
  std::string_view name;
  std::string_view version;
  std::string_view servicePack;
  unsigned weight;
};
// The name containing "XP" forces the x86 architecture for its PCs.
inline constexpr std::array kOperatingSystems = {
    OperatingSystem{"Windows 10 Pro", "10.0.19045", "22H2", 40},
    OperatingSystem{"Windows 10 Enterprise", "10.0.19044", "21H2", 12},
    OperatingSystem{"Windows 11 Pro", "10.0.22631", "23H2", 25},
    OperatingSystem{"Windows 11 Enterprise", "10.0.22621", "22H2", 6},
    OperatingSystem{"Windows 7 Professional", "6.1.7601", "Service Pack 1", 9},
    OperatingSystem{"Windows 8.1 Pro", "6.3.9600", "", 3},
    OperatingSystem{"Windows Server 2019 Standard", "10.0.17763", "1809", 3},
    OperatingSystem{"Windows XP Professional", "5.1.2600", "Service Pack 3", 2},
};

// A PC's two parts take models (salt + part) % 8, which are next to each other in the list.
inline constexpr std::array kDiskModels = {
    "Samsung SSD 870 EVO 500GB"sv, "SAMSUNG MZVLB256HBHQ-000L7"sv, "WDC WD10EZEX-08WN4A0"sv,
    "ST1000DM010-2EP102"sv, "SK hynix BC711 HFM512GD3JX013N"sv, "TOSHIBA DT01ACA100"sv,
    "KINGSTON SA400S37240G"sv, "Micron 2450 NVMe 512GB"sv};

// Version is extended with ".N" when a title report repeats a product; folder is appended to
// "C:\Program Files\".
struct Software {
  std::string_view name;
  std::string_view publisher;
  std::string_view version;
  std::string_view category;
  std::string_view folder;  // below C:\Program Files
  int sizeMB;
};
// 30 entries: title report row i uses entry i % 30, and other reports use a skewed pick that
// favours the front.
inline constexpr std::array kSoftware = {
    Software{"Microsoft Office Professional Plus 2019", "Microsoft Corporation", "16.0.10401.20025", "Office", "Microsoft Office", 2860},
    Software{"Microsoft Edge", "Microsoft Corporation", "120.0.2210.91", "Internet", "Microsoft\\Edge", 620},
    Software{"Google Chrome", "Google LLC", "120.0.6099.130", "Internet", "Google\\Chrome", 540},
    Software{"한컴오피스 2022", "Hancom Inc.", "12.0.0.2535", "Office", "HNC\\Office 2022", 1650},
    Software{"카카오톡", "Kakao Corp.", "3.9.5.3519", "Internet", "Kakao\\KakaoTalk", 310},
    Software{"Adobe Acrobat Reader DC", "Adobe Inc.", "23.008.20421", "Office", "Adobe\\Acrobat DC", 880},
    Software{"반디집", "Bandisoft.com", "7.32", "Utility", "Bandizip", 24},
    Software{"알집", "ESTsoft Corp.", "12.17", "Utility", "ESTsoft\\ALZip", 38},
    Software{"7-Zip 23.01 (x64)", "Igor Pavlov", "23.01", "Utility", "7-Zip", 5},
    Software{"Notepad++ (64-bit x64)", "Notepad++ Team", "8.6", "Development", "Notepad++", 14},
    Software{"Microsoft Visual Studio Code", "Microsoft Corporation", "1.85.1", "Development", "Microsoft VS Code", 360},
    Software{"Zoom", "Zoom Video Communications, Inc.", "5.16.10", "Business", "Zoom", 290},
    Software{"Microsoft Teams", "Microsoft Corporation", "1.6.00.33567", "Business", "Microsoft\\Teams", 410},
    Software{"네이버 웨일", "NAVER Corp.", "3.24.223.21", "Internet", "Naver\\Naver Whale", 480},
    Software{"곰플레이어", "GOM & Company", "2.3.92.5362", "Multimedia", "GRETECH\\GomPlayer", 96},
    Software{"VLC media player", "VideoLAN", "3.0.20", "Multimedia", "VideoLAN\\VLC", 170},
    Software{"Java 8 Update 391", "Oracle Corporation", "8.0.3910.13", "Development", "Java\\jre-1.8", 220},
    Software{"Python 3.11.7 (64-bit)", "Python Software Foundation", "3.11.7150.0", "Development", "Python311", 110},
    Software{"Git", "The Git Development Community", "2.43.0", "Development", "Git", 330},
    Software{"PuTTY release 0.80 (64-bit)", "Simon Tatham", "0.80.0.0", "Utility", "PuTTY", 9},
    Software{"Microsoft Visual C++ 2015-2022 Redistributable (x64)", "Microsoft Corporation", "14.38.33130.0", "System", "Microsoft Visual C++", 25},
    Software{"AutoCAD 2022 - 한국어 (Korean)", "Autodesk, Inc.", "24.1.51.0", "Business", "Autodesk\\AutoCAD 2022", 6400},
    Software{"Adobe Photoshop 2023", "Adobe Inc.", "24.7.1", "Multimedia", "Adobe\\Adobe Photoshop 2023", 3900},
    Software{"SAP GUI for Windows 7.70", "SAP SE", "7.70 PL 11", "Business", "SAP\\FrontEnd", 1200},
    Software{"더존 iCUBE", "Douzone Bizon", "4.2.1", "Business", "Douzone\\iCUBE", 750},
    Software{"Norvasta Agent", "Norvasta", "5.2.1034", "Security", "Norvasta\\Agent", 140},
    Software{"TeamViewer", "TeamViewer", "15.49.2", "Utility", "TeamViewer", 95},
    Software{"Slack", "Slack Technologies Inc.", "4.35.131", "Business", "Slack", 340},
    Software{"Microsoft OneDrive", "Microsoft Corporation", "23.246.1127.0002", "System", "Microsoft OneDrive", 280},
    Software{"이지포토", "ESTsoft Corp.", "3.1.0.12", "Multimedia", "ESTsoft\\EasyPhoto", 60},
};

// The type feeds the DetectionType and AdwareCategory columns and RiskOf.
struct Detection {
  std::string_view family;  // the variant suffix is added per record
  std::string_view type;
};
// Skewed picks make order a ranking: with 18 families, indexes 0 to 4 take about 53% of
// detections, since a skewed draw is below k with probability sqrt(k / n). The name reports walk
// all 18 before the next variant.
inline constexpr std::array kVirusFamilies = {
    Detection{"Trojan.Win32.Agent", "Trojan"},          Detection{"Worm.Win32.Conficker", "Worm"},
    Detection{"Backdoor.Win32.Remcos", "Backdoor"},     Detection{"Trojan-Downloader.Win32.Upatre", "Trojan"},
    Detection{"Virus.Win32.Sality", "Virus"},           Detection{"Exploit.MSOffice.CVE-2017-11882", "Exploit"},
    Detection{"Ransom.Win32.WannaCry", "Ransomware"},   Detection{"Trojan.JS.Redirector", "Trojan"},
    Detection{"Worm.VBS.Dinihou", "Worm"},              Detection{"Trojan-Spy.Win32.Zbot", "Trojan"},
    Detection{"Virus.Win32.Virut", "Virus"},            Detection{"Backdoor.Win32.Farfli", "Backdoor"},
    Detection{"Trojan.Win32.Emotet", "Trojan"},         Detection{"Ransom.Win32.Magniber", "Ransomware"},
    Detection{"Worm.Win32.Autorun", "Worm"},            Detection{"Exploit.Win32.CVE-2021-40444", "Exploit"},
    Detection{"Trojan-PSW.Win32.Lokibot", "Trojan"},    Detection{"Virus.Win32.Ramnit", "Virus"},
};
// 14 families; a family may appear both here and in the adware table.
inline constexpr std::array kMalCodeFamilies = {
    Detection{"Spyware.Win32.Keylogger", "Spyware"},    Detection{"Adware.Win32.BrowseFox", "Adware"},
    Detection{"PUP.Optional.Conduit", "PUP"},           Detection{"HackTool.Win32.Mimikatz", "HackTool"},
    Detection{"Dropper.Win32.Dorifel", "Dropper"},      Detection{"Ransom.Win32.Dropper", "Ransomware"},
    Detection{"Adware.Win32.Eorezo", "Adware"},         Detection{"PUP.Optional.OpenCandy", "PUP"},
    Detection{"Spyware.Win32.Agent", "Spyware"},        Detection{"HackTool.Win32.NetPass", "HackTool"},
    Detection{"Adware.Win32.MultiPlug", "Adware"},      Detection{"PUP.Optional.Wajam", "PUP"},
    Detection{"Dropper.Win32.Gamarue", "Dropper"},      Detection{"Spyware.MSIL.AgentTesla", "Spyware"},
};
// Only 8 families, so name variants matter most here.
inline constexpr std::array kAdwareFamilies = {
    Detection{"Adware.Win32.BrowseFox", "Adware"},      Detection{"Adware.Win32.Eorezo", "Adware"},
    Detection{"Toolbar.Win32.Ask", "Toolbar"},          Detection{"Hijacker.Win32.Qvo6", "Browser Hijacker"},
    Detection{"PUP.Optional.Conduit", "PUP"},           Detection{"Adware.Win32.MultiPlug", "Adware"},
    Detection{"Toolbar.Win32.Babylon", "Toolbar"},      Detection{"Hijacker.Win32.Delta", "Browser Hijacker"},
};
// Skewed picks make "a" the most common; variant numbers of 8 or more are spelled as letters.
inline constexpr std::array kVariants = {"a"sv, "b"sv, "c"sv, "gen"sv, "abc"sv, "xq"sv, "k"sv, "dr"sv};

// Choice weighs these by index as 35, 25, 25, 10 and 5, so reordering changes which action is most
// common.
inline constexpr std::array kActions = {"Deleted"sv, "Cured"sv, "Quarantined"sv, "Blocked"sv, "Ignored"sv};
// RiskOf uses index 0 for Ransomware, HackTool and Dropper, 1 for Spyware, and 2 for every other
// type.
inline constexpr std::array kRiskLevels = {"High"sv, "Medium"sv, "Low"sv};

// File names found infected; joined to a folder of the user's.
inline constexpr std::array kInfectedFiles = {
    "Downloads\\setup_v2.exe"sv, "Downloads\\견적서.xlsm"sv, "AppData\\Local\\Temp\\tmp4F2A.tmp"sv,
    "Documents\\회의록_2026.docm"sv, "Desktop\\invoice_0912.pdf.exe"sv, "AppData\\Roaming\\svchost.exe"sv,
    "Downloads\\카카오톡_설치.exe"sv, "AppData\\Local\\Temp\\update.js"sv, "Documents\\급여명세서.hwp"sv,
    "Downloads\\crack_keygen.zip"sv};

// When concernsPc is false, the PC name column of the log row is left empty.
struct LogTemplate {
  std::string_view level;
  std::string_view category;
  std::string_view message;
  bool concernsPc;
};
// Picked uniformly for each row, whether or not the report has log columns.
inline constexpr std::array kLogMessages = {
    LogTemplate{"Info", "Agent", "에이전트가 시작되었습니다.", true},
    LogTemplate{"Info", "Policy", "보안 정책이 적용되었습니다.", true},
    LogTemplate{"Info", "Update", "엔진 업데이트 완료 (2026.12.01.03)", true},
    LogTemplate{"Info", "Scan", "예약 검사 완료: 위협 0건", true},
    LogTemplate{"Warning", "Scan", "예약 검사 완료: 위협 2건 치료", true},
    LogTemplate{"Warning", "Agent", "Agent did not report for 24 hours", true},
    LogTemplate{"Error", "Update", "업데이트 서버에 연결할 수 없습니다.", true},
    LogTemplate{"Info", "Login", "관리자 콘솔 로그인", false},
    LogTemplate{"Warning", "Login", "관리자 로그인 실패 (암호 오류)", false},
    LogTemplate{"Info", "Policy", "Policy 'Default' changed by administrator", false},
    LogTemplate{"Error", "Agent", "Agent service stopped unexpectedly", true},
};

}  // namespace datagen
