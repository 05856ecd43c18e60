#pragma once
// A report's two files in a temporary directory, written byte for byte as
// a test makes them bad, and what the control's engine makes of them.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "control/engine/report_opener.h"
#include "tests/support/temp_dir.h"

namespace badinput {

// A valid template over the columns of kGoodData.
extern const char kGoodTemplate[];
// Header A, B, N and three records.
extern const char kGoodData[];

class ReportFiles {
 public:
  const testsupport::TempDir& dir() const { return m_dir; }
  QString path(const std::string& relative) const;
  QString write(const std::string& relative, std::string_view bytes) const;
  engine::ReportSource source(const QString& templatePath, const QString& dataPath) const;

 private:
  testsupport::TempDir m_dir;
};

// Everything a viewer does with an opened report: every page painted, every
// row formatted, the table exported to CSV. Fails the test on the way if a
// page is empty of lines or the export fails; returns the CSV text.
QString ShowAndExport(const report::ReportDocument& document, const testsupport::TempDir& dir);

// Every file in `directory`, hidden ones included.
QStringList FilesIn(const QString& directory);

}  // namespace badinput
