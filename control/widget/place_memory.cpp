/*
 * Remembers per-report viewer state in the user's settings, one group per key under Places,
 * writing each value as text and reading it back as text with checks. LoadPlace drops anything
 * unsound and falls back to ViewerPlace's defaults; SavePlace writes the place, stamps when it was
 * saved and then prunes the groups saved longest ago. PageToRestore decides whether a loaded page
 * still applies to the data file now opened.
 */
#include "control/widget/place_memory.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "control/widget/user_settings.h"

namespace widget {
namespace {

constexpr char kPlaces[] = "Places";
// Enough for every report a console has many times over; the oldest go first.
constexpr int kMaxPlaces = 200;

// Any mode without its own name is stored as "none".
QString FitName(FitMode mode) {
  switch (mode) {
    case FitMode::Frame: return QStringLiteral("frame");
    case FitMode::Width: return QStringLiteral("width");
    case FitMode::None: break;
  }
  return QStringLiteral("none");
}

// Unknown text returns false and leaves *mode as it was.
bool FitFromName(const QString& name, FitMode* mode) {
  if (name == QStringLiteral("frame")) *mode = FitMode::Frame;
  else if (name == QStringLiteral("width")) *mode = FitMode::Width;
  else if (name == QStringLiteral("none")) *mode = FitMode::None;
  else return false;
  return true;
}

// Settings values come back as text from an INI file: read them as text.
qint64 ReadInteger(const QSettings& settings, const char* key, qint64 fallback) {
  bool ok = false;
  // Text that does not parse as a whole number, such as an empty value, gives the fallback.
  const qint64 value = settings.value(QLatin1String(key)).toString().trimmed().toLongLong(&ok);
  return ok ? value : fallback;
}

void PruneOldest(QSettings& settings) {
  settings.beginGroup(QLatin1String(kPlaces));
  const QStringList keys = settings.childGroups();
  // With 203 groups, i runs while i + 200 < 203, removing the 3 with the smallest stamps.
  if (keys.size() > kMaxPlaces) {
    std::vector<std::pair<qint64, QString>> byUse;
    for (const QString& key : keys) {
      bool ok = false;
      const qint64 used = settings.value(key + QStringLiteral("/used")).toString().toLongLong(&ok);
      // An unreadable stamp counts as 0, so such a group is among the first removed.
      byUse.emplace_back(ok ? used : 0, key);
    }
    // Pairs sort by stamp, then by key for equal stamps.
    std::sort(byUse.begin(), byUse.end());
    for (std::size_t i = 0; i + kMaxPlaces < byUse.size(); ++i) settings.remove(byUse[i].second);
  }
  settings.endGroup();
}

}  // namespace

QString PlaceKey(const QString& templatePath) {
  // A hash: paths hold characters (slashes above all) that INI keys cannot.
  return QString::fromLatin1(QCryptographicHash::hash(templatePath.toUtf8(), QCryptographicHash::Sha1).toHex());
}

ViewerPlace LoadPlace(const QString& key) {
  ViewerPlace place;
  // An empty key reads nothing and gives the defaults.
  if (key.isEmpty()) return place;
  QSettings settings = ViewerUserSettings();
  settings.beginGroup(QLatin1String(kPlaces) + u'/' + key);
  FitMode mode = FitMode::Frame;
  if (FitFromName(settings.value(QStringLiteral("fitMode")).toString(), &mode)) {
    bool ok = false;
    const double percent = settings.value(QStringLiteral("zoom")).toString().toDouble(&ok);
    // Stored as a percent: "150.0" gives 1.5, which must lie between kMinZoom and kMaxZoom.
    const double zoom = percent / 100.0;
    const bool zoomSound = ok && std::isfinite(zoom) && zoom >= kMinZoom && zoom <= kMaxZoom;
    // A fit mode needs no zoom; a set zoom needs a sound one.
    if (mode != FitMode::None || zoomSound) {
      place.hasView = true;
      place.fitMode = mode;
      // A fit mode with an unsound zoom keeps the default zoom of 1.0.
      if (zoomSound) place.zoom = zoom;
    }
  }
  const qint64 page = ReadInteger(settings, "page", 1);
  // Stored 1-based: "3" gives page 2; 0, negative numbers or values past int give page 0.
  place.page = page >= 1 && page <= std::numeric_limits<int>::max() ? static_cast<int>(page - 1) : 0;
  // Only the exact text "true" opens the outline.
  place.outlineVisible = settings.value(QStringLiteral("outlineVisible")).toString() == QStringLiteral("true");
  place.exportFolder = settings.value(QStringLiteral("exportFolder")).toString();
  place.dataSize = ReadInteger(settings, "dataSize", -1);
  place.dataModifiedMs = ReadInteger(settings, "dataModified", -1);
  return place;
}

void SavePlace(const QString& key, const ViewerPlace& place) {
  if (key.isEmpty()) return;
  QSettings settings = ViewerUserSettings();
  settings.beginGroup(QLatin1String(kPlaces) + u'/' + key);
  if (place.hasView) {
    settings.setValue(QStringLiteral("fitMode"), FitName(place.fitMode));
    // Written as a percent with one decimal: 1.25 becomes "125.0".
    settings.setValue(QStringLiteral("zoom"), QString::number(place.zoom * 100.0, 'f', 1));
  }
  settings.setValue(QStringLiteral("page"), QString::number(place.page + 1));
  settings.setValue(QStringLiteral("outlineVisible"), place.outlineVisible ? QStringLiteral("true") : QStringLiteral("false"));
  // An empty folder is not written, so a folder saved earlier stays.
  if (!place.exportFolder.isEmpty()) settings.setValue(QStringLiteral("exportFolder"), place.exportFolder);
  settings.setValue(QStringLiteral("dataSize"), QString::number(place.dataSize));
  settings.setValue(QStringLiteral("dataModified"), QString::number(place.dataModifiedMs));
  // The stamp PruneOldest sorts by.
  settings.setValue(QStringLiteral("used"), QString::number(QDateTime::currentMSecsSinceEpoch()));
  settings.endGroup();
  // Called after endGroup, so its Places group is opened from the settings' root.
  PruneOldest(settings);
}

int PageToRestore(const ViewerPlace& place, qint64 dataSize, qint64 dataModifiedMs, int pageCount) {
  // A stored size or time that differs, or an unknown size, starts at the first page; a stored
  // page 5 on 4 pages also gives 0.
  if (place.dataSize != dataSize || place.dataModifiedMs != dataModifiedMs || dataSize < 0) return 0;
  return place.page >= 0 && place.page < pageCount ? place.page : 0;
}

}  // namespace widget
