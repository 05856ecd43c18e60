// The control's parameter text (read as UTF-8 and as UTF-16) and the
// template location it names: whatever the text says, a template that is
// found lies below the repository root.
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "control/request/report_request.h"
#include "control/request/template_location.h"
#include "support/scratch_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

QString g_root;       // a repository with one template, KO/report.ozr
QString g_canonical;  // its canonical path

void CheckLocation(const control::ReportRequest& request) {
  const control::TemplateLocation own = control::LocateTemplate(request.rootPath, request.reportName);
  Require(own.ok() || !own.message.isEmpty());

  const control::TemplateLocation inRoot = control::LocateTemplate(g_root, request.reportName);
  if (inRoot.ok()) {
    const QString found = QFileInfo(inRoot.path).canonicalFilePath();
    Require(found.startsWith(g_canonical + u'/'));
  } else {
    Require(!inRoot.message.isEmpty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const uint8_t kTemplate[] = "ozr 1\n";
  fuzzsupport::WriteScratchFile("repo/KO/report.ozr", kTemplate, sizeof kTemplate - 1);
  fuzzsupport::WriteScratchFile("outside.ozr", kTemplate, sizeof kTemplate - 1);
  const std::string repo = fuzzsupport::ScratchDir() + "/repo";
  // A link out of the root, which the locator must refuse to follow.
  if (::symlink("..", (repo + "/up").c_str()) != 0) std::abort();
  g_root = QString::fromStdString(repo);
  g_canonical = QFileInfo(g_root).canonicalFilePath();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QString utf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const control::ReportRequest fromUtf8 = control::ParseReportRequest(utf8);
  CheckLocation(fromUtf8);

  const QString utf16(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
  const control::ReportRequest fromUtf16 = control::ParseReportRequest(utf16);
  (void)fromUtf16.dataPath();
  Require(fromUtf16.parameterCount >= -1);
  return 0;
}
