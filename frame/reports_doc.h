#pragma once
// The document the single-document window needs. The module keeps nothing in
// it: the report's data never pass through it, and it touches no view.

#include <QString>

namespace frame {

class CReportsDoc {
 public:
  CReportsDoc();
  virtual ~CReportsDoc();
  CReportsDoc(const CReportsDoc&) = delete;
  CReportsDoc& operator=(const CReportsDoc&) = delete;

  // New: empties the path name, clears the modified flag, gives the untitled name.
  virtual bool OnNewDocument();

  // Open: opens `path` for reading only to prove it opens, and reads nothing.
  // Success: the document takes the path and the file's name, modified flag
  // cleared. Failure: a framework message box; the document stays as it was.
  virtual bool OnOpenDocument(const QString& path);

  // Save: the document has nothing to store, so a save succeeds without
  // opening, creating, truncating or writing any file; it only clears the
  // modified flag. An opened file stays exactly as it was.
  virtual bool OnSaveDocument(const QString& path);

  virtual bool IsModified() const;
  virtual void SetModifiedFlag(bool modified = true);

  QString PathName() const { return m_strPathName; }
  QString Title() const { return m_strTitle; }

 protected:
  virtual void DeleteContents();

 private:
  QString m_strPathName;
  QString m_strTitle;
  bool m_bModified = false;
};

}  // namespace frame
