// The About box shows the resource's texts in any language, laid out from
// its dialog units; OK, Esc and the close box end it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "frame/about_dlg.h"
#include "frame/dialog_units.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

// Takes all setup, such as m_dir and the language pack helpers, from FrameTest unchanged.
class AboutBox : public FrameTest {};

// findChildren searches recursively, so nested labels count too; empty labels such as the icon are
// skipped.
QStringList LabelTexts(const QDialog& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.append(label->text());
  }
  return texts;
}

TEST_F(AboutBox, ResourceTextsWhateverTheLanguage) {
  // English selected, or no language pack at all: the box is the same.
  for (const char* pack : {"Console.eng", "absent/Console.kor"}) {
    // Only the English pack is written. The second path names a pack that never exists, so both
    // runs must show the resource's texts.
    if (std::string(pack) == "Console.eng") WritePack(m_dir.path() / pack, PackTexts{u"Reports window"});
    UseLanguagePack(m_dir.path() / pack);
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reports Info")) << pack;
    const QStringList texts = LabelTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Reports, ver 1.0"))) << pack;
    // Exactly one label contains a four-digit year starting with 19 or 20.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("(19|20)\\d\\d"))).size(), 1) << pack;
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OkButton"));
    ASSERT_NE(ok, nullptr);
    // The OK caption stays the resource's in both runs and does not follow the pack.
    EXPECT_EQ(ok->text(), QStringLiteral("확인"));
    EXPECT_TRUE(ok->isDefault());
  }
}

TEST_F(AboutBox, LaidOutFromDialogUnitsOfItsFont) {
  CAboutDlg dialog;
  const DialogBaseUnits units = BaseUnitsOf(dialog.font());
  EXPECT_EQ(dialog.font().pointSize(), 9);
  // Size and rectangles are the resource's dialog units mapped through the base units of the box's
  // own 9-point font, so a change of font moves the expected pixels as well.
  EXPECT_EQ(dialog.size(), MapDialogSize(units, 170, 62));
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OkButton"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->geometry(), MapDialogRect(units, 113, 41, 50, 14));
  auto* icon = dialog.findChild<QLabel*>(QStringLiteral("Icon128"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pos(), MapDialogRect(units, 14, 14, 20, 20).topLeft());
  EXPECT_FALSE(icon->pixmap().isNull());
  // Everything lies inside the box.
  for (const QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->metaObject()->className();
  }
}

// One way of ending the box: a name for the test, the action run on the shown dialog, and the
// QDialog result it must leave.
struct EndCase {
  const char* name;
  std::function<void(CAboutDlg&)> end;
  int result;
};

// Makes gtest print the case's name instead of the struct's raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class AboutBoxEnding : public AboutBox, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AboutBoxEnding, ClosesWithItsResult) {
  const EndCase& c = GetParam();
  CAboutDlg dialog;
  dialog.show();
  // The box is made active and waited for before any key goes in, so Enter and Esc reach it.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  c.end(dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), c.result);
}

// Enter accepts because OK is the default button, while Esc and the close box reject. The last
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxEnding,
    ::testing::Values(EndCase{"Ok",
                              [](CAboutDlg& d) { d.findChild<QPushButton*>(QStringLiteral("OkButton"))->click(); },
                              QDialog::Accepted},
                      EndCase{"Enter", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
                      EndCase{"Esc", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
                      EndCase{"CloseBox", [](CAboutDlg& d) { d.close(); }, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
