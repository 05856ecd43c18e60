#pragma once
// Where the reader left each report, per user: zoom or fit mode, page,
// whether the outline panel was open, and the folder the report was last
// exported to. Kept in the control's user settings under Places/<key>,
// where the key stands for the report's template file. Whatever is stored
// may be wrong (hand-edited, from an older version): anything that does not
// read back as a sound value is dropped, and the viewer's defaults apply.

#include <QString>

#include "control/widget/page_view.h"

namespace widget {

struct ViewerPlace {
  bool hasView = false;  // fit mode and zoom were stored and sound
  FitMode fitMode = FitMode::Frame;
  double zoom = 1.0;     // used when fitMode is None
  int page = 0;          // 0-based
  bool outlineVisible = false;
  QString exportFolder;
  // The data file the place belongs to; another size or time starts at page 1.
  qint64 dataSize = -1;
  qint64 dataModifiedMs = -1;
};

// The settings key for the report whose template is at `templatePath`.
QString PlaceKey(const QString& templatePath);
ViewerPlace LoadPlace(const QString& key);
// Also forgets the places least recently left once there are very many.
void SavePlace(const QString& key, const ViewerPlace& place);

// The page to show when `place` is opened again on `pageCount` pages of a
// data file of this size and time: the stored one while the data file is
// the same and the page exists, else the first.
int PageToRestore(const ViewerPlace& place, qint64 dataSize, qint64 dataModifiedMs, int pageCount);

}  // namespace widget
