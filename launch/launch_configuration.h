#pragma once
// The values start-up determines once and the rest of the module reads:
// where the console is installed, its language, the language pack, and the
// report the viewer is to show. The application object holds exactly one.

#include <cstdint>
#include <string>

#include "launch/fixed_text.h"

namespace launch {

struct LaunchConfiguration {
  std::u16string m_strReportRoot;   // <install>\Norvasta_Report\KO or ...\EN
  std::u16string m_strDataFile;     // <install>\Norvasta_Report\<data file>
  std::u16string m_strReportName;   // template file name; empty without a selector
  int32_t m_bKorean = 0;            // 1 Korean, 0 English
  FixedText m_szInstallDir{};       // from the machine store's "InstDir"
  FixedText m_szLanguagePack{};     // full path of Console.kor or Console.eng
};

}  // namespace launch
