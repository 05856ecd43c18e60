#pragma once
// Records the accessible events widgets send, as a screen reader's bridge
// would receive them, for the life of the object. Turns accessibility on
// (Qt sends no event at all while no assistive technology listens) and off
// again afterwards.

#include <QAccessible>
#include <QList>
#include <QPointer>

// Qt's platform side of accessibility, as Qt's own accessibility tests switch
// it on: offscreen no screen reader ever does. Only these two exported
// functions are declared; neither reads a member of its object.
class Q_DECL_IMPORT QPlatformAccessibility {
 public:
  void setActive(bool active);
};
class Q_DECL_IMPORT QPlatformIntegration {
 public:
  QPlatformAccessibility* accessibility() const;  // one per process, whatever the platform
};

namespace testsupport {

struct AccessibleEventRecord {
  QAccessible::Event type;
  QPointer<QObject> object;
  int child;
};

class AccessibleEvents {
 public:
  AccessibleEvents() {
    s_current = this;
    m_wasActive = QAccessible::isActive();
    QAccessible::installUpdateHandler(&AccessibleEvents::Record);
    SetActive(true);
  }
  ~AccessibleEvents() {
    QAccessible::installUpdateHandler(nullptr);
    SetActive(m_wasActive);
    s_current = nullptr;
  }
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  void clear() { m_events.clear(); }
  const QList<AccessibleEventRecord>& all() const { return m_events; }
  // The objects that sent an event of `type`, in order.
  QList<QObject*> sources(QAccessible::Event type) const {
    QList<QObject*> objects;
    for (const AccessibleEventRecord& event : m_events)
      if (event.type == type) objects.append(event.object.data());
    return objects;
  }
  int count(QAccessible::Event type, const QObject* object) const {
    int n = 0;
    for (const AccessibleEventRecord& event : m_events) n += event.type == type && event.object == object;
    return n;
  }

 private:
  static void SetActive(bool active) {
    const char any = 0;
    reinterpret_cast<const QPlatformIntegration*>(&any)->accessibility()->setActive(active);
  }
  static void Record(QAccessibleEvent* event) {
    if (s_current) s_current->m_events.append({event->type(), event->object(), event->child()});
  }

  static inline AccessibleEvents* s_current = nullptr;
  QList<AccessibleEventRecord> m_events;
  bool m_wasActive = false;
};

}  // namespace testsupport
