#pragma once
// The single-document template: one document, one main frame, one view.
// New reuses them after the first; the first New or Open creates them.

#include <QString>
#include <memory>

class CMainFrame;
class CReportsDoc;

class CSingleDocTemplate {
 public:
  explicit CSingleDocTemplate(int resourceId);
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
  std::unique_ptr<CReportsDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
};
