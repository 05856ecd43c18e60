/*
 * Builds the About box from the resource dialog template IDD_ABOUTBOX. It sizes the font and
 * window from the template's point size and dialog units, then creates one Qt widget per control:
 * a picture label, a plain text label or a default push button, each placed by converting its
 * dialog units to pixels. If the template cannot be loaded, the dialog stays empty except for its
 * object name.
 */
#include "frame/about_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "frame/dialog_units.h"
#include "res/about_dialog_template.h"
#include "res/app_icon.h"
#include "res/resource.h"

namespace frame {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  const res::DialogTemplate* dialog = res::LoadDialogTemplate(IDD_ABOUTBOX);
  // Without a template nothing else is set: no title, no size and no controls.
  if (dialog == nullptr) return;

  // "MS Shell Dlg" is a Windows alias: the application font at the template's size stands in.
  QFont font = QApplication::font();
  font.setPointSize(dialog->pointSize);
  setFont(font);
  // The base units must come from the font just set, because every later size and position is
  // converted from dialog units with them.
  const DialogBaseUnits units = BaseUnitsOf(font);

  setWindowTitle(QString::fromUtf16(dialog->caption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(MapDialogSize(units, dialog->cx, dialog->cy));

  for (const res::DialogControlTemplate& control : dialog->controls) {
    const QRect area = MapDialogRect(units, control.x, control.y, control.cx, control.cy);
    switch (control.kind) {
      case res::DialogControlKind::Icon: {
        // An icon control takes the icon's own size.
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Icon%1").arg(control.iconId));
        picture->setPixmap(res::LoadResourceIcon(control.iconId).pixmap(32, 32));
        // Only the control's top-left corner is used; its cx and cy are ignored in favour of a
        // fixed 32 by 32.
        picture->setGeometry(QRect(area.topLeft(), QSize(32, 32)));
        break;
      }
      case res::DialogControlKind::StaticText: {
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        QString shown = QString::fromUtf16(control.text);
        // Without SS_NOPREFIX a single '&' marks a mnemonic and is not shown.
        if (!control.noPrefix) {
          // A doubled "&&" is parked as a placeholder before single ampersands are removed, so an
          // escaped one survives: "Save && &Exit" becomes "Save \x01 Exit", then "Save & Exit".
          shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
          shown.remove(QLatin1Char('&'));
          shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        }
        text->setText(shown);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setGeometry(area);
        break;
      }
      case res::DialogControlKind::DefPushButton: {
        auto* button = new QPushButton(QString::fromUtf16(control.text), this);
        // Only the IDOK button gets a name and closes the box on click; a default button with
        // another id gets neither.
        button->setObjectName(control.id == IDOK ? QStringLiteral("OkButton") : QString());
        button->setGeometry(area);
        button->setDefault(true);
        button->setAutoDefault(true);
        if (control.id == IDOK) connect(button, &QPushButton::clicked, this, &QDialog::accept);
        // Takes focus so that Enter or Space reaches the button as soon as the box opens.
        button->setFocus();
        break;
      }
    }
  }
}

CAboutDlg::~CAboutDlg() = default;

}  // namespace frame
