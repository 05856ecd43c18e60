#pragma once
// A small report installation in a temporary directory: a template folder
// and a data file written with the console's two tokens.

#include <QString>
#include <string>

#include "control/engine/report_source.h"
#include "tests/support/temp_dir.h"

namespace enginetest {

class ReportFiles {
 public:
  ReportFiles();
  const testsupport::TempDir& dir() const { return m_dir; }
  QString path(const std::string& relative) const;
  // Writes root/KO/<name> and returns its path.
  QString writeTemplate(const std::string& name, const std::string& text) const;
  // Writes the records (fields joined with ^NVFIELD^, records ended with ^NVLINE^).
  QString writeData(const std::string& name, const std::string& text) const;
  engine::ReportSource source(const QString& templatePath, const QString& dataPath) const;

 private:
  testsupport::TempDir m_dir;
};

// Records of a detection report: header and `count` rows, Korean text included.
std::string DetectionData(int count);
extern const char* const kDetectionTemplate;

}  // namespace enginetest
