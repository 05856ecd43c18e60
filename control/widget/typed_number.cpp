/*
 * Turns the text of the zoom and page boxes into a number, or into a reason for refusing it in the
 * chosen language, and hands refusals to RefusalTip to show.
 */
#include "control/widget/typed_number.h"

#include <QRegularExpression>
#include <cmath>

#include "control/widget/refusal_tip.h"
#include "control/widget/zoom_range.h"

namespace widget {
TypedNumber ReadTypedZoom(const QString& text, MessageLanguage language) {
  // Either decimal sign: "75,5" is what a German or French desktop types.
  static const QRegularExpression zoom(QStringLiteral("^\\s*([0-9]{1,6})(?:[.,]([0-9]))?\\s*%?\\s*$"));
  const QRegularExpressionMatch match = zoom.match(text);
  if (!match.hasMatch()) return {false, 0, ViewerText(TextId::ZoomNotANumber, language).arg(text.trimmed())};
  // At most one decimal digit, after a point or a comma: "75,5" is 75 + 5/10 = 75.5, returned as
  // the factor 0.755.
  const double percent = match.captured(1).toInt() + (match.hasCaptured(2) ? match.captured(2).toInt() / 10.0 : 0.0);
  // The 1e-9 slack keeps a limit typed exactly from being refused when kMinZoom * 100 or kMaxZoom
  // * 100 is not exact in binary.
  if (percent < kMinZoom * 100 - 1e-9 || percent > kMaxZoom * 100 + 1e-9)
    return {false, 0, ViewerText(TextId::ZoomOutOfRange, language).arg(text.trimmed())};
  return {true, percent / 100.0, {}};
}

TypedNumber ReadTypedPage(const QString& text, int pageCount, MessageLanguage language) {
  // Nine digits at most, so toInt cannot overflow an int; a sign or a decimal fails the match, and
  // 0 fails the range check.
  static const QRegularExpression page(QStringLiteral("^\\s*([0-9]{1,9})\\s*$"));
  const QRegularExpressionMatch match = page.match(text);
  if (!match.hasMatch())
    return {false, 0, ViewerText(TextId::PageNotANumber, language).arg(text.trimmed(), QString::number(pageCount))};
  const int number = match.captured(1).toInt();
  if (number < 1 || number > pageCount)
    return {false, 0,
            ViewerText(TextId::PageOutOfRange, language).arg(QString::number(number), QString::number(pageCount))};
  return {true, double(number), {}};
}

void ShowRefusal(QWidget* box, const QString& why) { RefusalTip::Show(box, why); }

}  // namespace widget
