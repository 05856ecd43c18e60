/*
 * Turns an EngineError into text in the viewer's language: a headline per kind, the file, the
 * details and, for a finished export, a note on cut cells. WeightAgainstHeadline judges each
 * detail against the kind's headline, DetailsBesideHeadline drops the ones that only restate it,
 * while ErrorMessage joins the headline, the file and every detail unfiltered.
 */
#include "control/engine/engine_error.h"

namespace engine {

// Any language other than Korean gets the English text; None gets an empty headline.
QString ErrorHeadline(EngineErrorKind kind, MessageLanguage language) {
  const bool ko = language == MessageLanguage::Korean;
  switch (kind) {
    case EngineErrorKind::None: return {};
    case EngineErrorKind::NoReport:
      return ko ? QStringLiteral("표시할 보고서가 지정되지 않았습니다.") : QStringLiteral("No report was named.");
    case EngineErrorKind::TemplateOutsideRoot:
      return ko ? QStringLiteral("보고서 서식 경로가 보고서 폴더 밖을 가리킵니다.")
                : QStringLiteral("The report template lies outside the report folder.");
    case EngineErrorKind::TemplateNotFound:
      return ko ? QStringLiteral("보고서 서식 파일을 찾을 수 없습니다.") : QStringLiteral("The report template was not found.");
    case EngineErrorKind::InstallationNotFound:
      return ko ? QStringLiteral("콘솔 설치 폴더를 찾을 수 없습니다.")
                : QStringLiteral("The console's installation folder was not found.");
    case EngineErrorKind::TemplateUnreadable:
      return ko ? QStringLiteral("보고서 서식 파일을 읽을 수 없습니다.") : QStringLiteral("The report template cannot be read.");
    case EngineErrorKind::TemplateInvalid:
      return ko ? QStringLiteral("보고서 서식 파일에 오류가 있습니다.") : QStringLiteral("The report template has errors.");
    case EngineErrorKind::TemplateDataMismatch:
      return ko ? QStringLiteral("보고서 서식이 데이터 파일에 없는 열을 사용합니다.")
                : QStringLiteral("The report template uses columns the data file does not have.");
    case EngineErrorKind::DataNotFound:
      return ko ? QStringLiteral("데이터 파일을 찾을 수 없습니다.") : QStringLiteral("The data file was not found.");
    case EngineErrorKind::DataUnreadable:
      return ko ? QStringLiteral("데이터 파일을 읽을 수 없습니다.") : QStringLiteral("The data file cannot be read.");
    case EngineErrorKind::DataEmpty:
      return ko ? QStringLiteral("데이터 파일이 비어 있습니다.") : QStringLiteral("The data file is empty.");
    case EngineErrorKind::DataTooLarge:
      return ko ? QStringLiteral("데이터 파일이 너무 큽니다.") : QStringLiteral("The data file is too large.");
    case EngineErrorKind::DataChanged:
      return ko ? QStringLiteral("보고서를 표시하는 동안 데이터 파일이 바뀌었습니다.")
                : QStringLiteral("The data file changed while it was shown.");
    case EngineErrorKind::OutOfMemory:
      return ko ? QStringLiteral("메모리가 부족합니다.") : QStringLiteral("There is not enough memory.");
    case EngineErrorKind::ExportUnsupported:
      return ko ? QStringLiteral("지원하지 않는 내보내기 형식입니다 (.pdf, .csv, .xlsx).")
                : QStringLiteral("This export format is not supported (.pdf, .csv, .xlsx).");
    case EngineErrorKind::ExportFailed:
      return ko ? QStringLiteral("내보낸 파일을 쓸 수 없습니다.") : QStringLiteral("The exported file could not be written.");
    case EngineErrorKind::Cancelled:
      return ko ? QStringLiteral("취소되었습니다.") : QStringLiteral("Cancelled.");
  }
  // Reached only for a value outside the enumerators, such as an integer cast to the enum; it
  // yields an empty headline.
  return {};
}

// Only a DataFileProblem or AtFile detail with exactly two arguments is unwrapped, taking the
// second argument's id as the reason; any other detail is judged by its own id. For example,
// DataEmpty against DataFileProblem(file, FileEmpty) gives Repeats.
DetailWeight WeightAgainstHeadline(EngineErrorKind kind, const control::DetailText& detail) {
  using control::DetailId;
  // The reason inside "Data file X: reason" or "X: reason".
  const bool wrapped =
      (detail.id() == DetailId::DataFileProblem || detail.id() == DetailId::AtFile) && detail.arguments().size() == 2;
  const DetailId reason = wrapped ? detail.arguments()[1].id() : detail.id();
  switch (kind) {
    case EngineErrorKind::DataEmpty:
      if (reason == DetailId::FileEmpty) return DetailWeight::Repeats;
      break;
    case EngineErrorKind::DataNotFound:
      if (reason == DetailId::FileDoesNotExist) return DetailWeight::Repeats;
      break;
    case EngineErrorKind::TemplateNotFound:
      if (reason == DetailId::TemplateFileNotFound) return DetailWeight::Repeats;
      break;
    case EngineErrorKind::DataChanged:
      if (reason == DetailId::ChangedWhileShown) return DetailWeight::Repeats;
      break;
    case EngineErrorKind::Cancelled:
      if (reason == DetailId::ReadingCancelled) return DetailWeight::Repeats;
      break;
    // The same kind can give either weight: running out of memory while indexing only repeats the
    // headline, while running out while reading carries figures.
    case EngineErrorKind::OutOfMemory:
      if (reason == DetailId::NotEnoughMemoryToIndex) return DetailWeight::Repeats;
      if (reason == DetailId::NotEnoughMemoryToRead) return DetailWeight::Figures;
      break;
    case EngineErrorKind::DataTooLarge:
      if (reason == DetailId::FileTooLarge || reason == DetailId::TooManyRecords) return DetailWeight::Figures;
      break;
    default: break;
  }
  // Every pairing not matched above, including all kinds under default, counts as adding
  // something.
  return DetailWeight::Adds;
}

// Keeps Adds and Figures details in their original order.
control::DetailTexts DetailsBesideHeadline(const EngineError& error) {
  control::DetailTexts details;
  for (const control::DetailText& detail : error.details)
    if (WeightAgainstHeadline(error.kind, detail) != DetailWeight::Repeats) details.append(detail);
  return details;
}

// The file line is left out when no file is set; for kind None, the first line is empty.
QString ErrorMessage(const EngineError& error, MessageLanguage language) {
  QStringList lines{ErrorHeadline(error.kind, language)};
  if (!error.file.isEmpty()) lines.append(error.file);
  lines.append(control::Texts(error.details, language));
  return lines.join(u'\n');
}

// Zero or a negative count means there is nothing to add, so the note is empty.
QString ExportNote(const EngineError& result, MessageLanguage language) {
  if (result.cellsCut <= 0) return {};
  return control::DetailText(control::DetailId::CellsCut, {result.cellsCut}).text(language);
}

}  // namespace engine
