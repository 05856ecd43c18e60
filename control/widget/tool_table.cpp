#include "control/widget/tool_table.h"

#include <QHash>

#include "control/widget/tool_icons.h"
#include "control/widget/view_tool_icons.h"

namespace widget {
namespace {

// The platform's standard keys plus our own, each once: the same sequence
// twice on one action makes Qt treat the shortcut as ambiguous.
QList<QKeySequence> Keys(QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> extra) {
  QList<QKeySequence> keys;
  for (const QKeySequence& key : extra)
    if (!keys.contains(key)) keys.append(key);
  for (const QKeySequence& key : QKeySequence::keyBindings(standard))
    if (!keys.contains(key)) keys.append(key);
  return keys;
}

QList<QKeySequence> Keys(std::initializer_list<QKeySequence> keys) { return QList<QKeySequence>(keys); }

std::vector<ToolSpec> MakeTable() {
  using K = QKeySequence;
  return {
      {ToolAction::Outline, "outline", u"개요 창", u"Outline panel", nullptr,
       nullptr, DrawOutlineIcon, Keys({K(Qt::Key_F9)}), true},
      {ToolAction::FirstPage, "firstPage", u"첫 페이지", u"First page", nullptr, nullptr, DrawFirstPageIcon,
       Keys({K(Qt::Key_Home), K(Qt::CTRL | Qt::Key_Home)})},
      {ToolAction::PreviousPage, "previousPage", u"이전 페이지", u"Previous page", nullptr, nullptr, DrawPreviousPageIcon,
       Keys({K(Qt::Key_PageUp)})},
      {ToolAction::NextPage, "nextPage", u"다음 페이지", u"Next page", nullptr, nullptr, DrawNextPageIcon,
       Keys({K(Qt::Key_PageDown)})},
      {ToolAction::LastPage, "lastPage", u"마지막 페이지", u"Last page", nullptr, nullptr, DrawLastPageIcon,
       Keys({K(Qt::Key_End), K(Qt::CTRL | Qt::Key_End)})},
      {ToolAction::ZoomOut, "zoomOut", u"축소", u"Zoom out", nullptr, nullptr, DrawZoomOutIcon,
       Keys(QKeySequence::ZoomOut, {K(Qt::CTRL | Qt::Key_Minus)})},
      {ToolAction::ZoomIn, "zoomIn", u"확대", u"Zoom in", nullptr, nullptr, DrawZoomInIcon,
       Keys(QKeySequence::ZoomIn, {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)})},
      {ToolAction::ActualSize, "actualSize", u"실제 크기 100%", u"Actual size, 100%", nullptr, nullptr, nullptr,
       Keys({K(Qt::CTRL | Qt::Key_0)}), false, false},
      {ToolAction::FitToFrame, "fitToFrame", u"페이지 전체 보기", u"Fit to frame", nullptr, nullptr, DrawFitToFrameIcon,
       Keys({K(Qt::CTRL | Qt::Key_1)}), true},
      {ToolAction::FitWidth, "fitWidth", u"페이지 너비에 맞추기", u"Fit width", nullptr, nullptr, DrawFitWidthIcon,
       Keys({K(Qt::CTRL | Qt::Key_2)}), true},
      {ToolAction::FocusFind, "focusFind", u"찾을 내용", u"Find", nullptr, nullptr, nullptr,
       Keys(QKeySequence::Find, {}), false, false},
      {ToolAction::FindPrevious, "findPrevious", u"이전 찾기", u"Find previous", nullptr, nullptr, DrawFindPreviousIcon,
       Keys({K(Qt::SHIFT | Qt::Key_F3)})},
      {ToolAction::FindNext, "findNext", u"다음 찾기", u"Find next", nullptr, nullptr, DrawFindNextIcon,
       Keys({K(Qt::Key_F3)})},
      {ToolAction::MatchCase, "matchCase", u"대/소문자 구분", u"Match case", u"Aa", u"Aa", nullptr,
       Keys({K(Qt::ALT | Qt::Key_C)}), true},
      {ToolAction::WholeWord, "wholeWord", u"단어 단위로 찾기", u"Match whole words", u"단어", u"Word", nullptr,
       Keys({K(Qt::ALT | Qt::Key_W)}), true},
      {ToolAction::FindResults, "findResults", u"찾기 결과 목록", u"List of find results", u"목록", u"List", nullptr,
       Keys({K(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}), true},
      {ToolAction::Highlight, "highlight", u"찾은 내용 모두 강조", u"Highlight all matches", u"강조", u"Mark", nullptr,
       Keys({K(Qt::ALT | Qt::Key_H)}), true},
      {ToolAction::Print, "print", u"인쇄", u"Print", nullptr, nullptr, DrawPrintIcon, Keys(QKeySequence::Print, {})},
      {ToolAction::Export, "export", u"PDF, CSV, XLSX로 내보내기", u"Export to PDF, CSV or XLSX", nullptr, nullptr,
       DrawExportIcon, Keys({K(Qt::CTRL | Qt::Key_E)})},
      // On the page view's right-click menu, not on the bar.
      {ToolAction::Copy, "copy", u"복사", u"Copy", nullptr, nullptr, nullptr, Keys(QKeySequence::Copy, {}), false, false},
      {ToolAction::CopyCell, "copyCell", u"셀 복사", u"Copy cell", nullptr, nullptr, nullptr, {}, false, false},
      {ToolAction::CopyWithCaptions, "copyWithCaptions", u"열 제목과 함께 복사", u"Copy with captions", nullptr, nullptr,
       nullptr, Keys({K(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}), false, false},
      {ToolAction::SelectAll, "selectAll", u"모두 선택", u"Select all", nullptr, nullptr, nullptr,
       Keys(QKeySequence::SelectAll, {}), false, false},
      {ToolAction::Reload, "reload", u"새로 고침: 파일에서 다시 읽기", u"Reload from the files", nullptr, nullptr,
       DrawReloadIcon, Keys({K(Qt::Key_F5)})},
      {ToolAction::TwoPages, "twoPages", u"두 페이지씩 나란히 보기", u"Two pages side by side", nullptr, nullptr,
       DrawTwoPagesIcon, Keys({K(Qt::CTRL | Qt::Key_3)}), true},
      {ToolAction::FullScreen, "fullScreen", u"전체 화면", u"Full screen", nullptr, nullptr, DrawFullScreenIcon,
       Keys({K(Qt::Key_F11)}), true},
  };
}

}  // namespace

const std::vector<ToolSpec>& ToolTable() {
  static const std::vector<ToolSpec> table = MakeTable();
  return table;
}

const ToolSpec& Tool(ToolAction which) {
  for (const ToolSpec& tool : ToolTable())
    if (tool.which == which) return tool;
  Q_UNREACHABLE();
}

QString ToolText(const ToolSpec& tool, engine::MessageLanguage language) {
  return QString::fromUtf16(language == engine::MessageLanguage::Korean ? tool.korean : tool.english);
}

QString ToolLabel(const ToolSpec& tool, engine::MessageLanguage language) {
  const char16_t* label = language == engine::MessageLanguage::Korean ? tool.koreanLabel : tool.englishLabel;
  return label ? QString::fromUtf16(label) : ToolText(tool, language);
}

QString ToolTipText(const ToolSpec& tool, engine::MessageLanguage language) {
  const QString text = ToolText(tool, language);
  if (tool.keys.isEmpty()) return text;
  return QStringLiteral("%1 (%2)").arg(text, tool.keys.first().toString(QKeySequence::NativeText));
}

}  // namespace widget
