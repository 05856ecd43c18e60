/*
 * Keeps only a path, a title and a modified flag; new, open and save change these fields and never
 * read or write file contents.
 */
#include "frame/reports_doc.h"

#include <QFile>
#include <QFileInfo>

#include "frame/message_box.h"
#include "res/resource.h"
#include "res/string_table.h"

CReportsDoc::CReportsDoc() = default;
CReportsDoc::~CReportsDoc() = default;

bool CReportsDoc::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  m_strTitle = LoadResourceString(AFX_IDS_UNTITLED);
  m_bModified = false;
  return true;
}

bool CReportsDoc::OnOpenDocument(const QString& path) {
  QFile file(path);
  // An empty path fails here too, and the box shows the path on its own line above the
  // string-table message.
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    AfxMessageBox(path + QLatin1Char('\n') + LoadResourceString(AFX_IDP_FAILED_TO_OPEN_DOC));
    return false;
  }
  file.close();  // proved to open; nothing is read from it
  DeleteContents();
  // Stored absolute, so a relative path resolves against the current directory at the time of
  // opening.
  m_strPathName = QFileInfo(path).absoluteFilePath();
  m_strTitle = QFileInfo(path).fileName();
  m_bModified = false;
  return true;
}

bool CReportsDoc::OnSaveDocument(const QString&) {
  m_bModified = false;
  return true;
}

bool CReportsDoc::IsModified() const { return m_bModified; }

void CReportsDoc::SetModifiedFlag(bool modified) { m_bModified = modified; }

void CReportsDoc::DeleteContents() {}
