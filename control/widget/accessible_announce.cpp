/*
 * Routes each accessibility event first to an optional listener, held in a function-local static,
 * and then to Qt. AnnouncementsWanted is true when either would receive it.
 */
#include "control/widget/accessible_announce.h"

namespace widget {
namespace {

AnnouncementListener& Listener() {
  static AnnouncementListener listener;
  return listener;
}

}  // namespace

bool AnnouncementsWanted() { return QAccessible::isActive() || Listener(); }

void Announce(QAccessibleEvent* event) {
  if (Listener()) Listener()(event);
  QAccessible::updateAccessibility(event);
}

AnnouncementListener SetAnnouncementListener(AnnouncementListener listener) {
  AnnouncementListener before = std::move(Listener());
  Listener() = std::move(listener);
  return before;
}

}  // namespace widget
