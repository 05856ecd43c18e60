/*
 * Builds the single document, the main frame and the frame's view on the first OpenDocumentFile
 * call, then reuses them for every later New or Open. The view is made through a callback handed
 * to the frame in the create context; a view whose OnCreate fails is deleted and null is returned.
 * The members are stored only after the frame has loaded and the document's New or Open has
 * succeeded.
 */
#include "app/doc_template.h"

#include "frame/main_frame.h"
#include "frame/message_box.h"
#include "frame/reports_doc.h"
#include "res/resource.h"
#include "res/string_table.h"
#include "viewer/reports_view.h"

CSingleDocTemplate::CSingleDocTemplate(int resourceId, FrameServices frameServices,
                                       const launch::LaunchConfiguration& configuration)
    : m_resourceId(resourceId), m_frameServices(std::move(frameServices)), m_configuration(configuration) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAll(); }

bool CSingleDocTemplate::OpenDocumentFile(const QString& path) {
  // m_frame is set only together with m_document, so m_document is non-null here.
  if (m_frame) {
    // After start-up the document is re-initialised or re-opened in place;
    // the frame, the view and the control stay as they are.
    return path.isEmpty() ? m_document->OnNewDocument() : m_document->OnOpenDocument(path);
  }

  auto document = std::make_unique<CReportsDoc>();
  auto frame = std::make_unique<CMainFrame>(m_frameServices);
  CCreateContext context;
  context.createView = [this](QWidget* parent) -> QWidget* {
    auto* view = new CReportsView(m_configuration, parent);
    if (view->OnCreate() != 0) {
      delete view;
      return nullptr;
    }
    return view;
  };
  if (!frame->LoadFrame(IDR_MAINFRAME, context)) {
    AfxMessageBox(LoadResourceString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return false;
  }
  const bool opened = path.isEmpty() ? document->OnNewDocument() : document->OnOpenDocument(path);
  // Returning here destroys the local frame and document, so m_frame stays null and the next call
  // builds everything again.
  if (!opened) return false;  // the document and its frame go together
  m_document = std::move(document);
  m_frame = std::move(frame);
  return true;
}

void CSingleDocTemplate::CloseAll() {
  // The frame, and the view it holds, is released before the document.
  m_frame.reset();
  m_document.reset();
}
