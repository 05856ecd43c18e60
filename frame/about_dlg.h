#pragma once
// The About box: dialog 100 of the resources, laid out from its dialog units.
// Its texts are the resource's whatever the console's language.

#include <QDialog>

namespace frame {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  ~CAboutDlg() override;

  // Runs the box modally; OK, Esc and the close box end it.
  int DoModal() { return exec(); }
};

}  // namespace frame
