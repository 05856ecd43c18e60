#pragma once
// The single-document template: one document, one main frame, one view.
// New reuses them after the first; the first New or Open creates them.

#include <QString>
#include <memory>

#include "frame/main_frame.h"
#include "launch/launch_configuration.h"

class CReportsDoc;

class CSingleDocTemplate {
 public:
  // The frame is built with `frameServices`, the view over `configuration`
  // (the application's own, which outlives the template).
  CSingleDocTemplate(int resourceId, FrameServices frameServices, const launch::LaunchConfiguration& configuration);
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  // New (empty path) or Open. Creates the document and the frame with its
  // view when they do not exist yet. False when the frame or the document
  // fails; a frame made for a failed first document is destroyed with it.
  bool OpenDocumentFile(const QString& path);

  CMainFrame* Frame() const { return m_frame.get(); }
  CReportsDoc* Document() const { return m_document.get(); }

  void CloseAll();

 private:
  int m_resourceId;
  FrameServices m_frameServices;
  const launch::LaunchConfiguration& m_configuration;
  std::unique_ptr<CReportsDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
};
