#pragma once
// Accessibility events the control raises pass through here: to Qt, which
// hands them to the platform's bridge while a screen reader listens, and to
// a listener if one is set, so that what is said can be checked where no
// bridge runs (offscreen, where Qt drops every event).

#include <QAccessible>
#include <functional>

namespace widget {

using AnnouncementListener = std::function<void(QAccessibleEvent* event)>;

// Whether anyone would hear an event: worth building it.
bool AnnouncementsWanted();
void Announce(QAccessibleEvent* event);
// Sets the listener (an empty one: none); returns the one before.
AnnouncementListener SetAnnouncementListener(AnnouncementListener listener);

}  // namespace widget
