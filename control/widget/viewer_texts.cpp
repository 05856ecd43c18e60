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
  const bool ko = language == MessageLanguage::Korean;
  switch (id) {
    case TextId::FirstPage: return ko ? QStringLiteral("첫 페이지 (Home)") : QStringLiteral("First page (Home)");
    case TextId::PreviousPage: return ko ? QStringLiteral("이전 페이지 (Page Up)") : QStringLiteral("Previous page (Page Up)");
    case TextId::NextPage: return ko ? QStringLiteral("다음 페이지 (Page Down)") : QStringLiteral("Next page (Page Down)");
    case TextId::LastPage: return ko ? QStringLiteral("마지막 페이지 (End)") : QStringLiteral("Last page (End)");
    case TextId::PageNumber: return ko ? QStringLiteral("페이지 번호") : QStringLiteral("Page number");
    case TextId::ZoomIn: return ko ? QStringLiteral("확대 (Ctrl++)") : QStringLiteral("Zoom in (Ctrl++)");
    case TextId::ZoomOut: return ko ? QStringLiteral("축소 (Ctrl+-)") : QStringLiteral("Zoom out (Ctrl+-)");
    case TextId::ZoomPercent: return ko ? QStringLiteral("배율") : QStringLiteral("Zoom");
    case TextId::FitToFrame: return ko ? QStringLiteral("페이지 전체 보기") : QStringLiteral("Fit to frame");
    case TextId::FitWidth: return ko ? QStringLiteral("페이지 너비에 맞추기") : QStringLiteral("Fit width");
    case TextId::FindText: return ko ? QStringLiteral("찾을 내용 (Ctrl+F)") : QStringLiteral("Find (Ctrl+F)");
    case TextId::FindNext: return ko ? QStringLiteral("다음 찾기 (F3)") : QStringLiteral("Find next (F3)");
    case TextId::FindPrevious: return ko ? QStringLiteral("이전 찾기 (Shift+F3)") : QStringLiteral("Find previous (Shift+F3)");
    case TextId::MatchCase: return ko ? QStringLiteral("대/소문자 구분") : QStringLiteral("Match case");
    case TextId::Highlight: return ko ? QStringLiteral("찾은 내용 모두 강조") : QStringLiteral("Highlight all matches");
    case TextId::Print: return ko ? QStringLiteral("인쇄 (Ctrl+P)") : QStringLiteral("Print (Ctrl+P)");
    case TextId::Export: return ko ? QStringLiteral("내보내기 (PDF, CSV, XLSX)") : QStringLiteral("Export (PDF, CSV, XLSX)");
    case TextId::Cancel: return ko ? QStringLiteral("취소") : QStringLiteral("Cancel");
    case TextId::Loading: return ko ? QStringLiteral("보고서를 여는 중...") : QStringLiteral("Opening the report...");
    case TextId::Searching: return ko ? QStringLiteral("찾는 중...") : QStringLiteral("Searching...");
    case TextId::NotFound: return ko ? QStringLiteral("찾을 수 없습니다") : QStringLiteral("Not found");
    case TextId::Found: return ko ? QStringLiteral("%1 페이지") : QStringLiteral("Page %1");
    case TextId::Wrapped: return ko ? QStringLiteral("처음부터 다시 찾음") : QStringLiteral("Search wrapped");
    case TextId::PageOfPages: return ko ? QStringLiteral("%1 / %2 페이지") : QStringLiteral("Page %1 of %2");
    case TextId::RecordCount: return ko ? QStringLiteral("%1건") : QStringLiteral("%1 records");
    case TextId::Exporting: return ko ? QStringLiteral("내보내는 중...") : QStringLiteral("Exporting...");
    case TextId::Exported: return ko ? QStringLiteral("내보냈습니다: %1") : QStringLiteral("Exported: %1");
    case TextId::Printing: return ko ? QStringLiteral("인쇄하는 중...") : QStringLiteral("Printing...");
    case TextId::ExportFilter:
      return ko ? QStringLiteral("PDF 문서 (*.pdf);;CSV 파일 (*.csv);;Excel 통합 문서 (*.xlsx)")
                : QStringLiteral("PDF document (*.pdf);;CSV file (*.csv);;Excel workbook (*.xlsx)");
    case TextId::ExportTitle: return ko ? QStringLiteral("보고서 내보내기") : QStringLiteral("Export report");
    case TextId::ExportFailedTitle: return ko ? QStringLiteral("내보내기 실패") : QStringLiteral("Export failed");
  }
  return {};
}

}  // namespace widget
