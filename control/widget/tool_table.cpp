/*
 * Builds the one static table of tool specifications and answers every text and key question about
 * a tool from it. MakeTable lists each command once in bar order and uses Keys to merge its own
 * key sequences with the platform's standard bindings; ToolTable builds the table on first use and
 * keeps it for the life of the program. Tool finds a row by its ToolAction. The text functions
 * choose a row's Korean or English string, falling back from label to name and from description to
 * tool tip. ToolShortcuts holds back keys that another row owns, so no key sits on two actions.
 */
#include "control/widget/tool_table.h"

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

// Takes the keys as given and in the given order, without removing repeats.
QList<QKeySequence> Keys(std::initializer_list<QKeySequence> keys) { return QList<QKeySequence>(keys); }

// Designated initialisers must follow ToolSpec's member order, and a field left out takes its
// default: a row without .enabled is usable only while a report is shown, one without .onBar gets
// a button, one without .drawIcon has no icon. Each of the 28 ToolAction values has exactly one
// row here, so Tool finds every action.
std::vector<ToolSpec> MakeTable() {
  using K = QKeySequence;
  using W = ToolWords;
  return {
      {.which = ToolAction::Outline,
       .objectName = "outline",
       .name = W{u"개요 창", u"Outline panel"},
       .description =
           W{u"그룹 목록과 페이지 미리 보기가 있는 창을 보이거나 숨깁니다. 항목을 누르면 그 페이지로 갑니다.",
             u"Shows or hides the panel listing the groups and page thumbnails; choosing one goes to its page."},
       .drawIcon = DrawOutlineIcon,
       .keys = Keys({K(Qt::Key_F9)}),
       .checkable = true},
      {.which = ToolAction::FirstPage,
       .objectName = "firstPage",
       .name = W{u"첫 페이지", u"First page"},
       .description = W{u"보고서의 첫 페이지로 갑니다.", u"Goes to the first page of the report."},
       .drawIcon = DrawFirstPageIcon,
       .keys = Keys({K(Qt::Key_Home), K(Qt::CTRL | Qt::Key_Home)})},
      {.which = ToolAction::PreviousPage,
       .objectName = "previousPage",
       .name = W{u"이전 페이지", u"Previous page"},
       .description = W{u"앞 페이지로 갑니다.", u"Goes to the page before."},
       .drawIcon = DrawPreviousPageIcon,
       .keys = Keys({K(Qt::Key_PageUp)})},
      {.which = ToolAction::NextPage,
       .objectName = "nextPage",
       .name = W{u"다음 페이지", u"Next page"},
       .description = W{u"다음 페이지로 갑니다.", u"Goes to the next page."},
       .drawIcon = DrawNextPageIcon,
       .keys = Keys({K(Qt::Key_PageDown)})},
      {.which = ToolAction::LastPage,
       .objectName = "lastPage",
       .name = W{u"마지막 페이지", u"Last page"},
       .description = W{u"보고서의 마지막 페이지로 갑니다.", u"Goes to the last page of the report."},
       .drawIcon = DrawLastPageIcon,
       .keys = Keys({K(Qt::Key_End), K(Qt::CTRL | Qt::Key_End)})},
      {.which = ToolAction::ZoomOut,
       .objectName = "zoomOut",
       .name = W{u"축소", u"Zoom out"},
       .description = W{u"페이지를 한 단계 작게 보여 줍니다.", u"Shows the page one step smaller."},
       .drawIcon = DrawZoomOutIcon,
       .keys = Keys(QKeySequence::ZoomOut, {K(Qt::CTRL | Qt::Key_Minus)})},
      {.which = ToolAction::ZoomIn,
       .objectName = "zoomIn",
       .name = W{u"확대", u"Zoom in"},
       .description = W{u"페이지를 한 단계 크게 보여 줍니다.", u"Shows the page one step larger."},
       .drawIcon = DrawZoomInIcon,
       .keys = Keys(QKeySequence::ZoomIn, {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)})},
      {.which = ToolAction::ActualSize,
       .objectName = "actualSize",
       .name = W{u"실제 크기 100%", u"Actual size, 100%"},
       .description = W{u"페이지를 실제 크기로 보여 줍니다.", u"Shows the page at its actual size."},
       .keys = Keys({K(Qt::CTRL | Qt::Key_0)}),
       .onBar = false},
      {.which = ToolAction::FitToFrame,
       .objectName = "fitToFrame",
       .name = W{u"페이지 전체 보기", u"Fit to frame"},
       .description = W{u"페이지 전체가 창에 들어오게 합니다.", u"Fits the whole page into the window."},
       .drawIcon = DrawFitToFrameIcon,
       .keys = Keys({K(Qt::CTRL | Qt::Key_1)}),
       .checkable = true},
      {.which = ToolAction::FitWidth,
       .objectName = "fitWidth",
       .name = W{u"페이지 너비에 맞추기", u"Fit width"},
       .description = W{u"페이지 너비를 창 너비에 맞춥니다.", u"Fits the page's width to the window."},
       .drawIcon = DrawFitWidthIcon,
       .keys = Keys({K(Qt::CTRL | Qt::Key_2)}),
       .checkable = true},
      {.which = ToolAction::FocusFind,
       .objectName = "focusFind",
       .name = W{u"찾을 내용", u"Find"},
       .description = W{u"찾을 내용을 입력하는 칸으로 갑니다.", u"Moves to the box for the text to find."},
       .keys = Keys(QKeySequence::Find, {}),
       .onBar = false},
      {.which = ToolAction::FindPrevious,
       .objectName = "findPrevious",
       .name = W{u"이전 찾기", u"Find previous"},
       .description =
           W{u"찾을 내용이 나오는 앞 곳으로 갑니다.", u"Goes to the place before where the find text appears."},
       .drawIcon = DrawFindPreviousIcon,
       .keys = Keys({K(Qt::SHIFT | Qt::Key_F3)})},
      {.which = ToolAction::FindNext,
       .objectName = "findNext",
       .name = W{u"다음 찾기", u"Find next"},
       .description = W{u"찾을 내용이 나오는 다음 곳으로 갑니다.", u"Goes to the next place the find text appears."},
       .drawIcon = DrawFindNextIcon,
       .keys = Keys({K(Qt::Key_F3)})},
      // Always on the bar, usable only while a search runs, so the bar's
      // layout does not jump when a search starts or ends. Esc is the
      // escape command's, which stops a running search first.
      {.which = ToolAction::CancelFind,
       .objectName = "cancelFind",
       .name = W{u"찾기 중지", u"Stop the search"},
       .description = W{u"진행 중인 찾기를 멈춥니다.", u"Stops the search under way."},
       .drawIcon = DrawStopIcon,
       .keys = Keys({K(Qt::Key_Escape)}),
       .keysOfAnother = true,
       .enabled = ToolEnabled::ByOwner},
      {.which = ToolAction::MatchCase,
       .objectName = "matchCase",
       .name = W{u"대/소문자 구분", u"Match case"},
       .label = W{u"Aa", u"Aa"},
       .description =
           W{u"켜면 대문자와 소문자를 구분하여 찾습니다.", u"When on, find tells capitals from small letters."},
       .keys = Keys({K(Qt::ALT | Qt::Key_C)}),
       .checkable = true},
      {.which = ToolAction::WholeWord,
       .objectName = "wholeWord",
       .name = W{u"단어 단위로 찾기", u"Match whole words"},
       .label = W{u"단어", u"Word"},
       .description =
           W{u"켜면 앞뒤가 글자나 숫자가 아닌 곳만 찾습니다.", u"When on, find skips matches inside longer words."},
       .keys = Keys({K(Qt::ALT | Qt::Key_W)}),
       .checkable = true},
      {.which = ToolAction::FindResults,
       .objectName = "findResults",
       .name = W{u"찾기 결과 목록", u"List of find results"},
       .label = W{u"목록", u"List"},
       .description =
           W{u"찾은 곳을 모두 나열하는 목록을 보이거나 숨깁니다.", u"Shows or hides the list of every match."},
       .keys = Keys({K(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}),
       .checkable = true},
      // Not Alt+H: the frame's Help menu answers to it.
      {.which = ToolAction::Highlight,
       .objectName = "highlight",
       .name = W{u"찾은 내용 모두 강조", u"Highlight all matches"},
       .label = W{u"강조", u"Mark"},
       .description =
           W{u"켜면 찾은 내용을 페이지마다 모두 표시합니다.", u"When on, every match is marked on the pages."},
       .keys = Keys({K(Qt::ALT | Qt::Key_M)}),
       .checkable = true},
      {.which = ToolAction::Print,
       .objectName = "print",
       .name = W{u"인쇄", u"Print"},
       .description = W{u"보고서를 프린터로 인쇄합니다.", u"Prints the report."},
       .drawIcon = DrawPrintIcon,
       .keys = Keys(QKeySequence::Print, {})},
      {.which = ToolAction::Export,
       .objectName = "export",
       .name = W{u"PDF, CSV, XLSX로 내보내기", u"Export to PDF, CSV or XLSX"},
       .description =
           W{u"보고서를 PDF, CSV 또는 XLSX 파일로 저장합니다.", u"Saves the report as a PDF, CSV or XLSX file."},
       .drawIcon = DrawExportIcon,
       .keys = Keys({K(Qt::CTRL | Qt::Key_E)})},
      // On the page view's right-click menu, not on the bar.
      {.which = ToolAction::Copy,
       .objectName = "copy",
       .name = W{u"복사", u"Copy"},
       .description = W{u"고른 행을 클립보드에 복사합니다.", u"Copies the chosen rows to the clipboard."},
       .keys = Keys(QKeySequence::Copy, {}),
       .onBar = false},
      {.which = ToolAction::CopyCell,
       .objectName = "copyCell",
       .name = W{u"셀 복사", u"Copy cell"},
       .description = W{u"누른 셀의 값만 클립보드에 복사합니다.", u"Copies the value of the cell clicked."},
       .onBar = false},
      {.which = ToolAction::CopyWithCaptions,
       .objectName = "copyWithCaptions",
       .name = W{u"열 제목과 함께 복사", u"Copy with captions"},
       .description =
           W{u"고른 행을 열 제목 행과 함께 복사합니다.", u"Copies the chosen rows under a row of column captions."},
       .keys = Keys({K(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}),
       .onBar = false},
      {.which = ToolAction::SelectAll,
       .objectName = "selectAll",
       .name = W{u"모두 선택", u"Select all"},
       .description = W{u"보고서의 모든 행을 고릅니다.", u"Chooses every row of the report."},
       .keys = Keys(QKeySequence::SelectAll, {}),
       .onBar = false},
      {.which = ToolAction::Reload,
       .objectName = "reload",
       .name = W{u"새로 고침: 파일에서 다시 읽기", u"Reload from the files"},
       .description = W{u"서식과 데이터 파일을 다시 읽어 보고서를 새로 보여 줍니다.",
                        u"Reads the template and data file again and shows the report anew."},
       .drawIcon = DrawReloadIcon,
       .keys = Keys({K(Qt::Key_F5)}),
       .enabled = ToolEnabled::Always},
      {.which = ToolAction::TwoPages,
       .objectName = "twoPages",
       .name = W{u"두 페이지씩 나란히 보기", u"Two pages side by side"},
       .description = W{u"켜면 페이지를 두 장씩 나란히 보여 줍니다.", u"When on, pages are shown two side by side."},
       .drawIcon = DrawTwoPagesIcon,
       .keys = Keys({K(Qt::CTRL | Qt::Key_3)}),
       .checkable = true},
      {.which = ToolAction::FullScreen,
       .objectName = "fullScreen",
       .name = W{u"전체 화면", u"Full screen"},
       .description = W{u"보고서를 화면 전체에 보여 주거나 원래대로 돌아갑니다.",
                        u"Shows the report on the whole screen, or goes back."},
       .drawIcon = DrawFullScreenIcon,
       .keys = Keys({K(Qt::Key_F11)}),
       .checkable = true,
       .enabled = ToolEnabled::Always},
      // Esc: stops a running search, else leaves full screen, else clears
      // the find's marks and status.
      {.which = ToolAction::Escape,
       .objectName = "escape",
       .name = W{u"찾기 중지, 전체 화면 끝내기 또는 찾은 표시 지우기",
                 u"Stop the search, leave full screen or clear the find"},
       .keys = Keys({K(Qt::Key_Escape)}),
       .onBar = false,
       .enabled = ToolEnabled::Always},
  };
}

// Korean picks the korean text and every other language the English one. A null pointer gives an
// empty QString, with no fall-back to the other language, and callers read that emptiness as no
// text.
QString Words(const ToolWords& words, engine::MessageLanguage language) {
  const char16_t* text = language == engine::MessageLanguage::Korean ? words.korean : words.english;
  // fromUtf16 reads up to the terminating zero of the literal, so no length is needed.
  return text ? QString::fromUtf16(text) : QString();
}

}  // namespace

// Built once on the first call, as a function-local static that C++ initialises thread-safely, and
// shared by reference from then on.
const std::vector<ToolSpec>& ToolTable() {
  static const std::vector<ToolSpec> table = MakeTable();
  return table;
}

// A linear search that returns the first row whose which matches. The end is never reached for a
// declared ToolAction, because each has a row; Q_UNREACHABLE makes a value outside them undefined.
const ToolSpec& Tool(ToolAction which) {
  for (const ToolSpec& tool : ToolTable())
    if (tool.which == which) return tool;
  Q_UNREACHABLE();
}

// Stop the search names Esc in its tip but gets no shortcut, because the Escape row holds the same
// key, and Qt treats a key on two enabled actions as ambiguous and fires neither.
QList<QKeySequence> ToolShortcuts(const ToolSpec& tool) {
  return tool.keysOfAnother ? QList<QKeySequence>() : tool.keys;
}

QString ToolText(const ToolSpec& tool, engine::MessageLanguage language) { return Words(tool.name, language); }

// Match case shows its label "Aa"; Print has no label and so shows its name, "Print".
QString ToolLabel(const ToolSpec& tool, engine::MessageLanguage language) {
  const QString label = Words(tool.label, language);
  return label.isEmpty() ? ToolText(tool, language) : label;
}

// Adds the first key in the platform's native spelling: Find next gives "Find next (F3)". A tool
// with no keys, such as Copy cell, gets its name alone. A keysOfAnother tool still shows its key
// here, because this reads keys and not ToolShortcuts.
QString ToolTipText(const ToolSpec& tool, engine::MessageLanguage language) {
  const QString text = ToolText(tool, language);
  if (tool.keys.isEmpty()) return text;
  return QStringLiteral("%1 (%2)").arg(text, tool.keys.first().toString(QKeySequence::NativeText));
}

// Three cases. A row with no sentence falls back to the tool tip, which already carries the key;
// the Escape row is one. A sentence with no key stands alone, as for Copy cell. Otherwise the
// first key follows a label in the chosen language, e.g. "Goes to the next place the find text
// appears. Shortcut: F3".
QString ToolDescription(const ToolSpec& tool, engine::MessageLanguage language) {
  const QString sentence = Words(tool.description, language);
  if (sentence.isEmpty()) return ToolTipText(tool, language);
  if (tool.keys.isEmpty()) return sentence;
  const QString key = tool.keys.first().toString(QKeySequence::NativeText);
  return sentence + (language == engine::MessageLanguage::Korean ? QStringLiteral(" 바로 가기 키: %1").arg(key)
                                                                 : QStringLiteral(" Shortcut: %1").arg(key));
}

}  // namespace widget
