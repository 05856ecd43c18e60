/*
 * Maps a report's root path to the message language and returns each fixed user-interface string
 * in Korean or English. ViewerText is one switch over TextId with the two languages side by side.
 * Strings holding %1 or %2 are templates that the caller fills with QString::arg. LanguageOfRoot
 * picks Korean only from the last folder name of the path.
 */
#include "control/widget/viewer_texts.h"

#include <QRegularExpression>
#include <QStringList>

namespace widget {

MessageLanguage LanguageOfRoot(const QString& rootPath) {
  const QStringList parts = rootPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.last().trimmed().compare(QStringLiteral("KO"), Qt::CaseInsensitive) == 0)
    return MessageLanguage::Korean;
  return MessageLanguage::English;
}

QString ViewerText(TextId id, MessageLanguage language) {
  // Every case below returns directly, so no case falls through to the next.
  const bool ko = language == MessageLanguage::Korean;
  switch (id) {
    case TextId::PageNumber: return ko ? QStringLiteral("페이지 번호") : QStringLiteral("Page number");
    case TextId::ZoomPercent: return ko ? QStringLiteral("배율") : QStringLiteral("Zoom");
    case TextId::Cancel: return ko ? QStringLiteral("취소") : QStringLiteral("Cancel");
    case TextId::Loading: return ko ? QStringLiteral("보고서를 여는 중...") : QStringLiteral("Opening the report...");
    case TextId::Searching: return ko ? QStringLiteral("찾는 중...") : QStringLiteral("Searching...");
    case TextId::NotFound: return ko ? QStringLiteral("찾을 수 없습니다") : QStringLiteral("Not found");
    case TextId::Found: return ko ? QStringLiteral("%1 페이지") : QStringLiteral("Page %1");
    case TextId::Wrapped:
      return ko ? QStringLiteral("끝까지 찾아 처음부터 다시 찾음") : QStringLiteral("Search wrapped to the start");
    case TextId::WrappedToEnd:
      return ko ? QStringLiteral("처음까지 찾아 끝에서부터 다시 찾음") : QStringLiteral("Search wrapped to the end");
    // The Korean template names %2 before %1, so callers pass the match number and then the total
    // for both languages: arg(3, 12) gives "Match 3 of 12", and the Korean text puts the total
    // first.
    case TextId::MatchOf: return ko ? QStringLiteral("%2개 중 %1번째") : QStringLiteral("Match %1 of %2");
    case TextId::PageOfPages: return ko ? QStringLiteral("%1 / %2 페이지") : QStringLiteral("Page %1 of %2");
    case TextId::RecordCount: return ko ? QStringLiteral("%1건") : QStringLiteral("%1 records");
    case TextId::Exporting: return ko ? QStringLiteral("내보내는 중...") : QStringLiteral("Exporting...");
    case TextId::Exported: return ko ? QStringLiteral("내보냈습니다: %1") : QStringLiteral("Exported: %1");
    case TextId::Printing: return ko ? QStringLiteral("인쇄하는 중...") : QStringLiteral("Printing...");
    // The entries are separated by ";;", the form QFileDialog filter strings use, each with its
    // extension pattern in parentheses.
    case TextId::ExportFilter:
      return ko ? QStringLiteral("PDF 문서 (*.pdf);;CSV 파일 (*.csv);;Excel 통합 문서 (*.xlsx)")
                : QStringLiteral("PDF document (*.pdf);;CSV file (*.csv);;Excel workbook (*.xlsx)");
    case TextId::ExportTitle: return ko ? QStringLiteral("보고서 내보내기") : QStringLiteral("Export report");
    case TextId::ExportFailedTitle: return ko ? QStringLiteral("내보내기 실패") : QStringLiteral("Export failed");
    case TextId::Copying: return ko ? QStringLiteral("복사하는 중...") : QStringLiteral("Copying...");
    case TextId::CopiedRows: return ko ? QStringLiteral("%1개 행을 복사했습니다") : QStringLiteral("%1 rows copied");
    case TextId::CopyFailedTitle: return ko ? QStringLiteral("복사 실패") : QStringLiteral("Copy failed");
    case TextId::ResultsSearching:
      return ko ? QStringLiteral("찾는 중... %1개") : QStringLiteral("Searching... %1 matches");
    case TextId::ResultsCount: return ko ? QStringLiteral("%1개 찾음") : QStringLiteral("%1 matches");
    case TextId::ResultsCapped:
      // %1 is the total found and %2 how many of them are listed.
      return ko ? QStringLiteral("%1개 찾음, 처음 %2개 표시") : QStringLiteral("%1 matches, first %2 listed");
    case TextId::ResultPage: return ko ? QStringLiteral("페이지") : QStringLiteral("Page");
    case TextId::ResultRow: return ko ? QStringLiteral("행") : QStringLiteral("Row");
    case TextId::ResultText: return ko ? QStringLiteral("내용") : QStringLiteral("Text");
    case TextId::OutlinePanel: return ko ? QStringLiteral("개요") : QStringLiteral("Outline");
    case TextId::OutlineGroups: return ko ? QStringLiteral("그룹") : QStringLiteral("Groups");
    case TextId::OutlinePages: return ko ? QStringLiteral("페이지") : QStringLiteral("Pages");
    case TextId::OutlineCount: return ko ? QStringLiteral("건수") : QStringLiteral("Records");
    case TextId::PageViewName: return ko ? QStringLiteral("보고서 페이지") : QStringLiteral("Report page");
    case TextId::FileChanged:
      return ko ? QStringLiteral("보고서 파일이 바뀌었습니다: %1")
                : QStringLiteral("The report's files have changed: %1");
    case TextId::Reload: return ko ? QStringLiteral("새로 고침") : QStringLiteral("Reload");
    case TextId::Reloading:
      return ko ? QStringLiteral("보고서를 다시 읽는 중...") : QStringLiteral("Reloading the report...");
    case TextId::ReloadFailed:
      return ko ? QStringLiteral("다시 읽지 못해 이전 보고서를 그대로 둡니다: %1")
                : QStringLiteral("Reload failed, the previous report stays: %1");
    case TextId::Retry: return ko ? QStringLiteral("다시 시도") : QStringLiteral("Retry");
    case TextId::CloseBar: return ko ? QStringLiteral("닫기") : QStringLiteral("Close");
    case TextId::CountingMatches:
      // The % after %1 is literal, since arg replaces only %1: a value of 40 gives "counting
      // matches 40%".
      return ko ? QStringLiteral("일치 항목 세는 중 %1%") : QStringLiteral("counting matches %1%");
    case TextId::ZoomNotANumber:
      return ko ? QStringLiteral(
                      "\u201C%1\u201D은(는) 배율이 아닙니다. 10에서 800 사이의 백분율을 입력하십시오(예: 75, 75.5).")
                : QStringLiteral("\u201C%1\u201D is not a zoom: type a percentage from 10 to 800, such as 75 or 75.5.");
    case TextId::ZoomOutOfRange:
      return ko ? QStringLiteral("%1은(는) 배율 범위를 벗어납니다. 배율은 10%에서 800%까지입니다.")
                : QStringLiteral("%1 is out of range: the zoom goes from 10% to 800%.");
    case TextId::PageNotANumber:
      return ko ? QStringLiteral("\u201C%1\u201D은(는) 페이지 번호가 아닙니다. 1에서 %2 사이의 수를 입력하십시오.")
                : QStringLiteral("\u201C%1\u201D is not a page number: type a number from 1 to %2.");
    case TextId::PageOutOfRange:
      // %1 is the number typed and %2 the page count.
      return ko ? QStringLiteral("%1 페이지는 없습니다. 이 보고서는 1에서 %2 페이지까지입니다.")
                : QStringLiteral("There is no page %1: this report has pages 1 to %2.");
    case TextId::CellCopied: return ko ? QStringLiteral("셀을 복사했습니다") : QStringLiteral("Cell copied");
    case TextId::NothingToCopy:
      return ko ? QStringLiteral("복사할 행을 선택하지 않았습니다") : QStringLiteral("Nothing selected to copy");
    case TextId::ExportingTitle: return ko ? QStringLiteral("내보내는 중") : QStringLiteral("Exporting");
    case TextId::CopyingTitle: return ko ? QStringLiteral("복사하는 중") : QStringLiteral("Copying");
    case TextId::ExportCancelled:
      return ko ? QStringLiteral("내보내기를 취소했습니다") : QStringLiteral("Export cancelled");
    // The labels of the save dialog's fields and button, in the report's language.
    case TextId::SaveDialogLookIn: return ko ? QStringLiteral("찾는 위치:") : QStringLiteral("Look in:");
    case TextId::SaveDialogFileName: return ko ? QStringLiteral("파일 이름:") : QStringLiteral("File name:");
    case TextId::SaveDialogFileType: return ko ? QStringLiteral("파일 형식:") : QStringLiteral("Files of type:");
    case TextId::SaveDialogSave: return ko ? QStringLiteral("저장") : QStringLiteral("Save");
    // The names of the special row kinds: group header, group footer (the subtotal) and grand
    // total.
    case TextId::GroupHeaderRow: return ko ? QStringLiteral("그룹 머리글") : QStringLiteral("Group header");
    case TextId::GroupFooterRow: return ko ? QStringLiteral("소계") : QStringLiteral("Subtotal");
    case TextId::TotalsRow: return ko ? QStringLiteral("합계") : QStringLiteral("Total");
    case TextId::FindResultsList: return ko ? QStringLiteral("찾기 결과") : QStringLiteral("Find results");
    case TextId::MoreTools: return ko ? QStringLiteral("도구 더 보기") : QStringLiteral("More tools");
    case TextId::MoreToolsDescription:
      return ko ? QStringLiteral("도구 모음에 다 들어가지 않는 도구를 메뉴로 보여 줍니다.")
                : QStringLiteral("Shows the tools that do not fit on the bar in a menu.");
  }
  // Reached only when id matches none of the cases above, since every case returns; the result is
  // then an empty string.
  return {};
}

}  // namespace widget
