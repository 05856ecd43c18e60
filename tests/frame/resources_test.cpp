// The resources as the Windows build carries them: string table texts, menu 128,
// accelerators 128, icon 128 and dialog 100.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <vector>

#include "res/about_dialog_template.h"
#include "res/accelerator_table.h"
#include "res/app_icon.h"
#include "res/menu_resource.h"
#include "res/resource.h"
#include "res/string_table.h"

namespace {

using namespace ::res;

// One string-table case: a resource id and the exact UTF-16 text it must load to.
struct StringCase {
  int id;
  const char16_t* text;
};

class StringTableTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTableTest, HoldsTheTextExactly) {
  // Exact equality, so every space, punctuation mark and line break in the stored text counts.
  EXPECT_EQ(LoadResourceString(GetParam().id), QString::fromUtf16(GetParam().text));
}

// Id 128 holds seven newline-separated fields, three of them empty: Reports, empty, Reports,
// empty, empty, Reports.Document, Reports.Document. Each case is named "Id" plus its number, e.g.
// Id57344.
INSTANTIATE_TEST_SUITE_P(
    Entries, StringTableTest,
    ::testing::Values(
        StringCase{100, u"OLE를 초기화할 수 없습니다. OLE 라이브러리 버전이 올바른지 확인하십시오."},
        StringCase{128, u"Reports\n\nReports\n\n\nReports.Document\nReports.Document"},
        StringCase{57344, u"Norvasta Reports"}, StringCase{57345, u"준비"}, StringCase{59137, u"CAP"},
        StringCase{59138, u"NUM"}, StringCase{59139, u"SCRL"}, StringCase{61184, u"창 크기를 변경합니다."},
        StringCase{61185, u"창 위치를 변경합니다."}, StringCase{61186, u"창을 아이콘으로 축소합니다."},
        StringCase{61187, u"창을 전체 화면 크기로 확대합니다."}, StringCase{61188, u"다음 문서 창으로 전환합니다."},
        StringCase{61189, u"이전 문서 창으로 전환합니다."},
        StringCase{61190, u"문서를 저장할 것인지 확인하고 활성 창을 닫습니다."},
        StringCase{61202, u"창을 보통 크기로 복원합니다."}, StringCase{61203, u"작업 목록을 활성화합니다."},
        StringCase{61700, u"빈 문서를 만들지 못했습니다."}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return "Id" + std::to_string(info.param.id); });

// Id 0, a negative id and 61191 must give a null QString, not merely an empty one. 61191 lies
// between the listed entries 61190 and 61202.
TEST(StringTable, MissingEntryIsNull) {
  EXPECT_TRUE(LoadResourceString(0).isNull());
  EXPECT_TRUE(LoadResourceString(61191).isNull());
  EXPECT_TRUE(LoadResourceString(-5).isNull());
}

TEST(MenuResource, MainFrameMenuHasFileExitAndHelpAbout) {
  // The main frame menu has exactly two pop-ups with one item each. Titles and item texts keep
  // their mnemonic marks as stored.
  const auto popups = LoadMenuResource(IDR_MAINFRAME);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(QString::fromUtf16(popups[0].title), QStringLiteral("파일(&F)"));
  ASSERT_EQ(popups[0].items.size(), 1u);
  EXPECT_EQ(QString::fromUtf16(popups[0].items[0].text), QStringLiteral("끝내기(&X)"));
  EXPECT_EQ(popups[0].items[0].commandId, 57665);
  EXPECT_EQ(QString::fromUtf16(popups[1].title), QStringLiteral("도움말(&H)"));
  ASSERT_EQ(popups[1].items.size(), 1u);
  // Only the end of the help item's text, "(&A)...", is fixed here.
  EXPECT_TRUE(QString::fromUtf16(popups[1].items[0].text).endsWith(QStringLiteral("(&A)...")));
  EXPECT_EQ(popups[1].items[0].commandId, 57664);
  // An id with no menu yields an empty list rather than an error.
  EXPECT_TRUE(LoadMenuResource(129).empty());
}

TEST(AcceleratorTable, MainFrameTableInResourceOrder) {
  // Entries are compared index by index, so order matters. Commands bound twice stay as separate
  // entries: 57643 under Ctrl+Z and Alt+Backspace, and likewise 57635, 57634 and 57637. Plain F6
  // is wrapped in QKeyCombination because a bare key has no modifier to combine with.
  const std::vector<std::pair<QKeyCombination, int>> expected{
      {Qt::CTRL | Qt::Key_N, 57600},       {Qt::CTRL | Qt::Key_O, 57601},       {Qt::CTRL | Qt::Key_S, 57603},
      {Qt::CTRL | Qt::Key_Z, 57643},       {Qt::CTRL | Qt::Key_X, 57635},       {Qt::CTRL | Qt::Key_C, 57634},
      {Qt::CTRL | Qt::Key_V, 57637},       {Qt::ALT | Qt::Key_Backspace, 57643}, {Qt::SHIFT | Qt::Key_Delete, 57635},
      {Qt::CTRL | Qt::Key_Insert, 57634},  {Qt::SHIFT | Qt::Key_Insert, 57637}, {QKeyCombination(Qt::Key_F6), 57680},
      {Qt::SHIFT | Qt::Key_F6, 57681}};
  const auto table = LoadAcceleratorTable(IDR_MAINFRAME);
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table[i].keys, expected[i].first) << "entry " << i;
    EXPECT_EQ(table[i].commandId, expected[i].second) << "entry " << i;
  }
}

TEST(IconResource, HasSixteenAndThirtyTwoPixelImagesWithAlpha) {
  const QIcon icon = LoadResourceIcon(IDR_MAINFRAME);
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  // Both sizes are rendered to images and checked at the exact size with an alpha channel.
  for (int size : {16, 32}) {
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_TRUE(image.hasAlphaChannel());
    // A drawn picture: transparent corners, opaque middle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // With size 16 the centre pixel is (8, 8), with 32 it is (16, 16).
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
  }
  // An id with no icon gives a null QIcon.
  EXPECT_TRUE(LoadResourceIcon(130).isNull());
}

TEST(DialogTemplate, AboutBoxAsTheResourceDescribesIt) {
  const DialogTemplate* about = LoadDialogTemplate(IDD_ABOUTBOX);
  ASSERT_NE(about, nullptr);
  // Width and height are the numbers as the template stores them, compared without any conversion.
  EXPECT_EQ(about->cx, 170);
  EXPECT_EQ(about->cy, 62);
  EXPECT_EQ(QString::fromUtf16(about->caption), QStringLiteral("Reports Info"));
  EXPECT_EQ(about->pointSize, 9);
  ASSERT_EQ(about->controls.size(), 4u);
  const auto& icon = about->controls[0];
  EXPECT_EQ(icon.kind, DialogControlKind::Icon);
  // The four geometry values of each control are compared as one array, so a failure shows all of
  // them at once.
  EXPECT_EQ((std::array{icon.x, icon.y, icon.cx, icon.cy}), (std::array{14, 14, 20, 20}));
  EXPECT_EQ(icon.iconId, 128);
  const auto& version = about->controls[1];
  EXPECT_EQ(QString::fromUtf16(version.text), QStringLiteral("Reports, ver 1.0"));
  EXPECT_EQ((std::array{version.x, version.y, version.cx, version.cy}), (std::array{42, 14, 114, 8}));
  EXPECT_TRUE(version.noPrefix);
  const auto& notice = about->controls[2];
  // The notice's exact text is not fixed. It only has to hold a whole-word year from 1900 to 2099.
  EXPECT_TRUE(QString::fromUtf16(notice.text).contains(QRegularExpression(QStringLiteral("\\b(19|20)\\d\\d\\b"))));
  EXPECT_EQ((std::array{notice.x, notice.y, notice.cx, notice.cy}), (std::array{42, 26, 114, 8}));
  const auto& ok = about->controls[3];
  EXPECT_EQ(ok.kind, DialogControlKind::DefPushButton);
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(QString::fromUtf16(ok.text), QStringLiteral("확인"));
  EXPECT_EQ((std::array{ok.x, ok.y, ok.cx, ok.cy}), (std::array{113, 41, 50, 14}));
  // An id with no template gives nullptr.
  EXPECT_EQ(LoadDialogTemplate(101), nullptr);
}

}  // namespace
