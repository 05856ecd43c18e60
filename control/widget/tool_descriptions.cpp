/*
 * Builds the names and descriptions that accessibility tools read for the viewer's tool bar, in
 * Korean or English. ToolDescription pairs a fixed sentence per action with the action's first
 * shortcut, and falls back to the tool-tip text for actions without a sentence.
 * ApplyAccessibleTexts walks the tool table and names each button that sits on the bar. It then
 * names the bar itself, its page, zoom and find boxes, and the clear buttons inside its line
 * edits. It dereferences those boxes, so the bar must already hold them.
 */
#include "control/widget/tool_descriptions.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "control/widget/viewer_tool_bar.h"

namespace widget {
namespace {

// One action's description in each language, as UTF-16 literals that QString::fromUtf16 reads.
struct Sentence {
  const char16_t* korean;
  const char16_t* english;
};

// The sentences are function statics, built on the first call; any action not in the switch, such
// as Copy or Select all, gets null.
const Sentence* SentenceOf(ToolAction which) {
  static const Sentence firstPage{u"보고서의 첫 페이지로 갑니다.", u"Goes to the first page of the report."};
  static const Sentence previousPage{u"앞 페이지로 갑니다.", u"Goes to the page before."};
  static const Sentence nextPage{u"다음 페이지로 갑니다.", u"Goes to the next page."};
  static const Sentence lastPage{u"보고서의 마지막 페이지로 갑니다.", u"Goes to the last page of the report."};
  static const Sentence zoomIn{u"페이지를 한 단계 크게 보여 줍니다.", u"Shows the page one step larger."};
  static const Sentence zoomOut{u"페이지를 한 단계 작게 보여 줍니다.", u"Shows the page one step smaller."};
  static const Sentence fitToFrame{u"페이지 전체가 창에 들어오게 합니다.", u"Fits the whole page into the window."};
  static const Sentence fitWidth{u"페이지 너비를 창 너비에 맞춥니다.", u"Fits the page's width to the window."};
  static const Sentence findNext{u"찾을 내용이 나오는 다음 곳으로 갑니다.", u"Goes to the next place the find text appears."};
  static const Sentence findPrevious{u"찾을 내용이 나오는 앞 곳으로 갑니다.", u"Goes to the place before where the find text appears."};
  static const Sentence matchCase{u"켜면 대문자와 소문자를 구분하여 찾습니다.", u"When on, find tells capitals from small letters."};
  static const Sentence highlight{u"켜면 찾은 내용을 페이지마다 모두 표시합니다.", u"When on, every match is marked on the pages."};
  static const Sentence print{u"보고서를 프린터로 인쇄합니다.", u"Prints the report."};
  static const Sentence exportFile{u"보고서를 PDF, CSV 또는 XLSX 파일로 저장합니다.",
                                   u"Saves the report as a PDF, CSV or XLSX file."};
  static const Sentence outline{u"그룹 목록과 페이지 미리 보기가 있는 창을 보이거나 숨깁니다. 항목을 누르면 그 페이지로 갑니다.",
                                u"Shows or hides the panel listing the groups and page thumbnails; choosing one goes to its page."};
  static const Sentence focusFind{u"찾을 내용을 입력하는 칸으로 갑니다.", u"Moves to the box for the text to find."};
  static const Sentence actualSize{u"페이지를 실제 크기로 보여 줍니다.", u"Shows the page at its actual size."};
  switch (which) {
    case ToolAction::FirstPage: return &firstPage;
    case ToolAction::PreviousPage: return &previousPage;
    case ToolAction::NextPage: return &nextPage;
    case ToolAction::LastPage: return &lastPage;
    case ToolAction::ZoomIn: return &zoomIn;
    case ToolAction::ZoomOut: return &zoomOut;
    case ToolAction::ActualSize: return &actualSize;
    case ToolAction::FitToFrame: return &fitToFrame;
    case ToolAction::FitWidth: return &fitWidth;
    case ToolAction::FindNext: return &findNext;
    case ToolAction::FindPrevious: return &findPrevious;
    case ToolAction::MatchCase: return &matchCase;
    case ToolAction::Highlight: return &highlight;
    case ToolAction::Print: return &print;
    case ToolAction::Export: return &exportFile;
    case ToolAction::Outline: return &outline;
    case ToolAction::FocusFind: return &focusFind;
    default: return nullptr;
  }
}

// Only the first of an action's key sequences is named, in the platform's native text; an action
// with no keys gets no clause. The leading space separates the clause from the sentence before it.
QString KeyText(const ToolSpec& tool, MessageLanguage language) {
  if (tool.keys.isEmpty()) return {};
  const QString key = tool.keys.first().toString(QKeySequence::NativeText);
  return language == MessageLanguage::Korean ? QStringLiteral(" 바로 가기 키: %1").arg(key)
                                             : QStringLiteral(" Shortcut: %1").arg(key);
}

}  // namespace

QString ToolDescription(const ToolSpec& tool, MessageLanguage language) {
  const Sentence* sentence = SentenceOf(tool.which);
  // An action without a sentence takes its tool-tip text instead, and this path appends no
  // KeyText.
  if (!sentence) return ToolTipText(tool, language);
  const bool ko = language == MessageLanguage::Korean;
  return QString::fromUtf16(ko ? sentence->korean : sentence->english) + KeyText(tool, language);
}

void ApplyAccessibleTexts(ViewerToolBar& bar, MessageLanguage language) {
  for (const ToolSpec& tool : ToolTable()) {
    // QToolBar::widgetForAction gives null for an action that was never added to the bar.
    QWidget* button = bar.widgetForAction(bar.action(tool.which));
    if (!button) continue;  // a key only, not on the bar
    button->setAccessibleName(ToolText(tool, language));
    button->setAccessibleDescription(ToolDescription(tool, language));
  }
  const bool ko = language == MessageLanguage::Korean;
  // The bar itself is named too, so a screen reader can announce the group when focus enters it.
  bar.setAccessibleName(ko ? QStringLiteral("보고서 도구 모음") : QStringLiteral("Report tools"));
  bar.pageBox()->setAccessibleName(ViewerText(TextId::PageNumber, language));
  bar.pageBox()->setAccessibleDescription(ko ? QStringLiteral("보여 줄 페이지 번호를 입력합니다.")
                                             : QStringLiteral("Type the number of the page to show."));
  bar.zoomBox()->setAccessibleName(ViewerText(TextId::ZoomPercent, language));
  bar.zoomBox()->setAccessibleDescription(ko ? QStringLiteral("배율을 고르거나 10에서 800 사이의 백분율을 입력합니다.")
                                             : QStringLiteral("Choose a zoom or type a percentage from 10 to 800."));
  // The find box is named with the FocusFind tool's text, since that action is the one that moves
  // to the box.
  const ToolSpec& find = Tool(ToolAction::FocusFind);
  bar.findBox()->setAccessibleName(ToolText(find, language));
  bar.findBox()->setAccessibleDescription(ko ? QStringLiteral("찾을 내용을 입력하고 Enter 키를 누릅니다.")
                                             : QStringLiteral("Type the text to find and press Enter."));
  // A find field's clear button is Qt's own and has no name of its own
  // (the box on the bar, and the field that drops down on a narrow bar).
  for (QLineEdit* edit : bar.findChildren<QLineEdit*>())
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
      // findChildren searches the whole tree under the bar, so this reaches every line edit,
      // including one in a field that drops down, and names each tool button inside it.
      button->setAccessibleName(ko ? QStringLiteral("지우기") : QStringLiteral("Clear"));
      button->setAccessibleDescription(ko ? QStringLiteral("찾을 내용 칸을 비웁니다.") : QStringLiteral("Empties the find box."));
    }
}

}  // namespace widget
