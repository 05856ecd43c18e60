#pragma once
// The values start-up determines once and the rest of the module reads:
// where the console is installed, its language, the language pack, and the
// report the viewer is to show. The application object holds exactly one.

#include <string>

namespace launch {

struct LaunchConfiguration {
  std::u16string m_strReportRoot;    // <install>\Norvasta_Report\KO or ...\EN
  std::u16string m_strDataFile;      // <install>\Norvasta_Report\<data file>
  std::u16string m_strReportName;    // template file name; empty without a selector
  bool m_bKorean = false;            // the console runs in Korean, else English
  std::u16string m_strInstallDir;    // the registry's "InstDir", at most 259 characters
  std::u16string m_strLanguagePack;  // full path of Console.kor or Console.eng
};

}  // namespace launch
