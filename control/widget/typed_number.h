#pragma once
// A number typed into the zoom or page box, read as the user meant it or
// refused with the reason, which the box shows at itself: a typed value is
// never silently turned into another.

#include <QString>

#include "control/widget/viewer_texts.h"

class QWidget;

namespace widget {

struct TypedNumber {
  bool taken = false;
  double value = 0;  // the zoom factor, or the 1-based page
  QString why;       // when refused: the reason, in the report's language
};

// "75", "75%", "75.5 %" and "75,5" are 75 and 75.5 percent; a zoom out of
// range or with more than one decimal is refused.
TypedNumber ReadTypedZoom(const QString& text, MessageLanguage language);
// A whole page number from 1 to `pageCount`.
TypedNumber ReadTypedPage(const QString& text, int pageCount, MessageLanguage language);

// Says `why` in a tip at the foot of `box`, where the eyes are.
void ShowRefusal(QWidget* box, const QString& why);

}  // namespace widget
