#include "res/app_icon.h"

#include "res/resource.h"

// The resource file is compiled into a static library: register it from code
// that is linked for certain, so the images are there for every user. (The
// registration function it declares lives outside any namespace.)
static void InitReportsResources() { Q_INIT_RESOURCE(reports); }

namespace res {

QIcon LoadResourceIcon(int id) {
  static const bool registered = (InitReportsResources(), true);
  (void)registered;
  if (id != IDR_MAINFRAME) return {};
  QIcon icon;
  icon.addFile(QStringLiteral(":/res/icons/reports-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/res/icons/reports-32.png"), QSize(32, 32));
  return icon;
}

}  // namespace res
