#pragma once
// The report viewer control's window: takes the parameter text, opens the
// report in the background and shows it with its tool bar, or shows why it
// cannot. Properties expose its state to hosts and tests, which reach the
// control only through the plugin interface and QObject.

#include <QFrame>

#include "control/engine/engine_error.h"
#include "control/engine/report_source.h"
#include "control/request/report_request.h"
#include "control/widget/report_session.h"

class QStackedWidget;
class QTimer;

namespace widget {

class ExportJob;
class FindController;
class FindResultsPanel;
struct FindResult;
class FullScreen;
class ReloadBar;
class LoadProgressPanel;
class MessagePanel;
class OutlinePanel;
class PageView;
class RowSelectionController;
class StatusRow;
class ViewerToolBar;
struct FindMatch;

class ReportViewerWidget : public QFrame {
  Q_OBJECT
  // "empty", "loading", "report" or "message".
  Q_PROPERTY(QString viewerState READ viewerState NOTIFY viewerStateChanged)
  Q_PROPERTY(int currentPage READ currentPage NOTIFY pageChanged)  // 1-based; 0 without a report
  Q_PROPERTY(int pageCount READ pageCount NOTIFY viewerStateChanged)
  Q_PROPERTY(int zoomPercent READ zoomPercent NOTIFY zoomChanged)
  Q_PROPERTY(QString fitMode READ fitModeName NOTIFY zoomChanged)  // "frame", "width" or "none"
  Q_PROPERTY(QString messageText READ messageText NOTIFY viewerStateChanged)
  Q_PROPERTY(QString language READ languageName NOTIFY viewerStateChanged)  // "ko" or "en"
  Q_PROPERTY(qlonglong findPosition READ findPosition NOTIFY findFinished)  // record in report order; -1: none
  Q_PROPERTY(QString findStatus READ findStatus NOTIFY findFinished)
  Q_PROPERTY(bool searching READ isSearching NOTIFY findFinished)
  // The outline side panel is wanted (it shows while a report is shown).
  Q_PROPERTY(bool outlineVisible READ isOutlineVisible WRITE setOutlineVisible NOTIFY outlineVisibleChanged)

 public:
  explicit ReportViewerWidget(QWidget* parent = nullptr);
  ~ReportViewerWidget() override;

  // The one method of the control: the thirteen-line parameter text.
  void openReport(const QString& parameterText);
  // Reads the report's files again (F5, the reload tool, Retry). A report
  // on screen stays usable until the new one is ready and keeps its page and
  // zoom; a failed reload says why in the bar and keeps it.
  void reload();
  bool isReloading() const { return m_session->isReloading(); }
  // The report shown, with its files and place: what every view follows.
  ReportSession* session() const { return m_session; }

  // Whether the outline panel was open when this report was last left.
  bool rememberedOutlineVisible() const { return m_session->place().outlineVisible; }
  void rememberOutlineVisible(bool visible);

  QString viewerState() const { return m_state; }
  int currentPage() const;
  int pageCount() const;
  int zoomPercent() const;
  QString fitModeName() const;
  QString messageText() const;
  QString languageName() const;
  qlonglong findPosition() const;
  QString findStatus() const;
  bool isSearching() const;
  bool isOutlineVisible() const { return m_outlineWanted; }
  void setOutlineVisible(bool visible);
  OutlinePanel* outlinePanel() const { return m_outline; }

  PageView* pageView() const { return m_view; }
  ViewerToolBar* toolBar() const { return m_toolBar; }
  RowSelectionController* rowSelection() const { return m_rows; }
  FindResultsPanel* findResults() const { return m_results; }

 signals:
  void viewerStateChanged();
  void pageChanged();
  void zoomChanged();
  void findFinished();
  void outlineVisibleChanged(bool visible);
  // A reload ended: the new report is shown, or the bar says why not.
  void reloaded();

 private:
  void applyOptions(const control::ReportRequest& request);
  void setState(const QString& state);
  // Every view follows the session's document through these two: one
  // rebuilds them all for a report shown, the other empties them all.
  void showDocument(SharedDocument document, bool replaced);
  void clearViews();
  void showOpening();
  void showError(const engine::EngineError& error);
  void updatePageUi();
  void updateZoomUi();
  void updateStatusLine();
  // One step in or out; around `at` in the page view when given.
  void zoomStep(int direction, QPoint at = QPoint(-1, -1));
  // Find (report_viewer_find.cpp).
  void setUpFind();
  void startFind(bool forward);
  // The find text or an option changed: count, marks and list start over.
  void findOptionsChanged();
  void showFound(const FindMatch& match);
  void showFindStatus();
  void setFindStatus(const QString& text);
  void setHighlightAll(bool on);
  // Reloading (report_viewer_reload.cpp).
  void setUpReload();
  void showFilesChanged(const QStringList& files);
  void showReloadFailed(const engine::EngineError& error);
  // The data file changed under the shown report and its old bytes are
  // gone: the report makes way for a message that offers to reload. True
  // when that happened.
  bool showDataChanged();
  void cancelReload();
  // The remembered place (report_viewer_place.cpp).
  void setUpPlace();
  void restorePlace();
  void savePlace();
  // Full screen and two pages side by side (report_viewer_presentation.cpp).
  void setUpPresentation();
  bool leaveFullScreen();  // false when not in full screen

  engine::MessageLanguage m_language = engine::MessageLanguage::English;
  control::ViewMode m_initialMode = control::ViewMode::FitToFrame;
  QString m_state = QStringLiteral("empty");
  ReportSession* m_session;

  ViewerToolBar* m_toolBar;
  QStackedWidget* m_stack;
  QWidget* m_empty;
  LoadProgressPanel* m_progress;
  MessagePanel* m_message;
  PageView* m_view;
  StatusRow* m_statusRow;
  QAction* m_cancelFind;
  QAction* m_escape;
  FindController* m_find;
  RowSelectionController* m_rows;
  FindResultsPanel* m_results;
  // The results list follows the find box and its options.
  void listResults();
  void refreshResults();
  void showResult(const FindResult& result);
  OutlinePanel* m_outline;
  bool m_outlineWanted = false;

  ReloadBar* m_reloadBar = nullptr;
  QTimer* m_placeSave = nullptr;
  FullScreen* m_fullScreen = nullptr;
};

}  // namespace widget
