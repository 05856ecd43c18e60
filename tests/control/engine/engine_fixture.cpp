/*
 * Builds report installations for the engine tests. Each ReportFiles owns a temporary directory
 * laid out as Norvasta_Report, with templates in its KO folder and data files directly under it.
 * The write methods return the created paths as QString, and source() bundles a template path and
 * a data path with the ^NVFIELD^ and ^NVLINE^ tokens. DetectionData produces deterministic records
 * whose header names the four fields that kDetectionTemplate's columns refer to.
 */
#include "engine_fixture.h"

namespace enginetest {

ReportFiles::ReportFiles() = default;

QString ReportFiles::path(const std::string& relative) const {
  return QString::fromStdString((m_dir.path() / relative).string());
}

QString ReportFiles::writeTemplate(const std::string& name, const std::string& text) const {
  // Templates go into the KO language folder, while data files are written one level up.
  return QString::fromStdString(m_dir.WriteFile("Norvasta_Report/KO/" + name, text).string());
}

QString ReportFiles::writeData(const std::string& name, const std::string& text) const {
  return QString::fromStdString(m_dir.WriteFile("Norvasta_Report/" + name, text).string());
}

engine::ReportSource ReportFiles::source(const QString& templatePath, const QString& dataPath) const {
  // The fields are given in the order template path, data path, field token, line token.
  return {templatePath, dataPath, QStringLiteral("^NVFIELD^"), QStringLiteral("^NVLINE^")};
}

std::string DetectionData(int count) {
  // Departments cycle with every record, and virus names change every third record; e.g. i = 4
  // gives 개발팀, PC-1004, Worm.Win32.Conficker.b, count 5.
  const char* departments[] = {"영업부", "개발팀", "총무부"};
  const char* viruses[] = {"Trojan.Win32.Agent.abc", "Worm.Win32.Conficker.b", "Exploit.JS.Pdfka.c"};
  std::string text = "Department^NVFIELD^PCName^NVFIELD^VirusName^NVFIELD^Count^NVLINE^";
  for (int i = 0; i < count; ++i) {
    text += departments[i % 3];
    text += "^NVFIELD^PC-" + std::to_string(1000 + i) + "^NVFIELD^";
    text += viruses[(i / 3) % 3];
    text += "^NVFIELD^" + std::to_string(i % 5 + 1) + "^NVLINE^";
  }
  return text;
}

// Every column's data= names a header field of DetectionData; rows are sorted by PCName and closed
// by a totals line with a count and the Count sum.
const char* const kDetectionTemplate =
    "ozr 1\n"
    "title \"바이러스 탐지 현황\"\n"
    "column data=Department caption=\"부서\" width=10\n"
    "column data=PCName caption=\"PC 이름\" width=12\n"
    "column data=VirusName caption=\"바이러스 이름\" width=24\n"
    "column data=Count caption=\"건수\" width=6 format=number\n"
    "sort data=PCName\n"
    "totals label=\"합계 {count}건\" sum=Count\n";

}  // namespace enginetest
