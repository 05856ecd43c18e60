#include "frame/visual_manager.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <array>

namespace frame {

namespace visual_manager {
namespace {

struct SchemeColours {
  const char* barTop;
  const char* barBottom;
  const char* barBorder;
  const char* barText;
  const char* statusTop;
  const char* statusBottom;
  const char* statusText;
  const char* frameBack;
  const char* highlight;  // selection in lists and fields, application-wide
};

// The Office 2007 colour families: blue, black, aqua, silver. Menus and the
// hot-item highlight are the same light menu and warm orange in every scheme.
constexpr std::array<SchemeColours, 4> kSchemes{{
    {"#E3EFFF", "#AFD2FF", "#6593CF", "#15428B", "#DDE9F8", "#C0D5F0", "#15428B", "#BFDBFF", "#3D7BD1"},
    {"#5E5E5E", "#3A3A3A", "#1E1E1E", "#FFFFFF", "#4C4C4C", "#262626", "#FFFFFF", "#535353", "#4F4F4F"},
    {"#E4EFF3", "#B9D4DC", "#74A1B5", "#1E395B", "#DEEBF0", "#C2DAE2", "#1E395B", "#C4DCE3", "#3E8AA5"},
    {"#F3F4F8", "#CFD3DB", "#9199A4", "#3F4A5C", "#EEF0F4", "#CDD2DA", "#3F4A5C", "#D3D7DF", "#6C7A90"},
}};

Scheme g_scheme = Scheme::Blue;
bool g_applied = false;
bool g_applyPending = false;
DockingMode g_dockingMode = DockingMode::Standard;

void Apply(Scheme scheme) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  // Setting a style repolishes every widget: only when it is not Fusion yet.
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  }
  QPalette palette = QApplication::style()->standardPalette();
  palette.setColor(QPalette::Highlight, QColor(QLatin1String(kSchemes[static_cast<int>(scheme)].highlight)));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(palette);
  app->setStyleSheet(StyleSheetFor(scheme));
  g_applied = true;
  g_applyPending = false;
}

}  // namespace

void SetDefaultManager() {
  g_dockingMode = DockingMode::Standard;
  if (g_applied || g_applyPending) return;
  // The frame picks its scheme right after choosing the manager; applying
  // the default first would style every widget twice at start-up. So the
  // default waits for the event loop, unless SetStyle comes first.
  g_applyPending = true;
  QTimer::singleShot(0, [] {
    if (g_applyPending) Apply(g_scheme);
  });
}

bool SetStyle(int style) {
  if (style < 0 || style >= static_cast<int>(kSchemes.size())) return false;
  g_scheme = static_cast<Scheme>(style);
  Apply(g_scheme);
  return true;
}

Scheme CurrentScheme() { return g_scheme; }

QString StyleSheetFor(Scheme scheme) {
  const SchemeColours& c = kSchemes[static_cast<int>(scheme)];
  // Scoped to the frame's own bars and their menus: the report view, whatever
  // it holds, and the dialogs keep the plain look. A class in a namespace is
  // named ns--Class in a style sheet.
  QString sheet = QStringLiteral(R"(
frame--CMainFrame::separator { background-color: %8; width: 4px; height: 4px; }
frame--CMainFrame > QToolBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);
  border: 1px solid %3; border-radius: 2px; spacing: 1px; padding: 1px;
}
frame--CMainFrame > QToolBar[orientation="2"] {
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);
}
frame--CMainFrame > QToolBar QToolButton {
  color: %4; background: transparent; border: 1px solid transparent; border-radius: 2px;
  padding: 2px 7px;
}
frame--CMainFrame > QToolBar QToolButton:hover {
  color: #000000; border: 1px solid #C2A25D;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFF5CC, stop:1 #FFD567);
}
frame--CMainFrame > QToolBar QToolButton:pressed, frame--CMainFrame > QToolBar QToolButton:checked,
frame--CMainFrame > QToolBar QToolButton:open {
  color: #000000; border: 1px solid #C28A30;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFBD69, stop:1 #FB9B45);
}
frame--CMainFrame > QToolBar QToolButton:disabled { color: #8D8D8D; }
frame--CMainFrame > QStatusBar {
  color: %7; border-top: 1px solid %3;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:1 %6);
}
frame--CMainFrame > QStatusBar::item { border: none; }
frame--CMainFrame > QStatusBar frame--MessagePane { color: %7; }
frame--CMainFrame > QStatusBar QLabel {
  color: %7; border: none; border-left: 1px solid %3; padding: 0px 4px;
}
frame--CMainFrame > QToolBar QMenu {
  background-color: #FAFAFA; color: #000000; border: 1px solid #868686; padding: 2px;
}
frame--CMainFrame > QToolBar QMenu::item { padding: 4px 24px 4px 26px; border: 1px solid transparent; }
frame--CMainFrame > QToolBar QMenu::item:selected {
  color: #000000; border: 1px solid #FFBD69; border-radius: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFF5CC, stop:1 #FFD567);
}
frame--CMainFrame > QToolBar QMenu::item:disabled { color: #8D8D8D; }
frame--CMainFrame > QToolBar QMenu::separator { height: 1px; background: #C5C5C5; margin: 3px 4px 3px 26px; }
)");
  return sheet.arg(QLatin1String(c.barTop), QLatin1String(c.barBottom), QLatin1String(c.barBorder),
                   QLatin1String(c.barText), QLatin1String(c.statusTop), QLatin1String(c.statusBottom),
                   QLatin1String(c.statusText), QLatin1String(c.frameBack));
}

void SetDockingMode(DockingMode mode) { g_dockingMode = mode; }
DockingMode CurrentDockingMode() { return g_dockingMode; }

}  // namespace visual_manager

}  // namespace frame
