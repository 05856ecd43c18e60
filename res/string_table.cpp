/*
 * Looks up texts by resource id in a constant table kept in ascending id order, and that order is
 * checked at compile time so the lookup can use binary search. An id that is absent yields a null
 * QString, which callers can tell apart from an empty one.
 */
#include "res/string_table.h"

#include <algorithm>
#include <array>

#include "res/resource.h"

namespace res {

namespace {

// `text` points at a static UTF-16 literal, so entries can be returned without copying until the
// QString is built.
struct StringEntry {
  int id;
  const char16_t* text;
};

// Sorted by id. Prompts hold "status-bar prompt\ntool tip", as the framework expects.
constexpr std::array kStringTable{
    StringEntry{IDP_OLE_INIT_FAILED,
                u"OLE를 초기화할 수 없습니다. OLE 라이브러리 버전이 올바른지 확인하십시오."},
    StringEntry{IDR_MAINFRAME, u"Reports\n\nReports\n\n\nReports.Document\nReports.Document"},
    StringEntry{AFX_IDS_APP_TITLE, u"Norvasta Reports"},
    StringEntry{AFX_IDS_IDLEMESSAGE, u"준비"},
    StringEntry{ID_FILE_NEW, u"새 문서를 만듭니다.\n새로 만들기"},
    StringEntry{ID_FILE_OPEN, u"기존 문서를 엽니다.\n열기"},
    StringEntry{ID_FILE_CLOSE, u"활성 문서를 닫습니다.\n닫기"},
    StringEntry{ID_FILE_SAVE, u"활성 문서를 저장합니다.\n저장"},
    StringEntry{ID_FILE_SAVE_AS, u"활성 문서를 새 이름으로 저장합니다.\n다른 이름으로 저장"},
    StringEntry{ID_FILE_PRINT, u"활성 문서를 인쇄합니다.\n인쇄"},
    StringEntry{ID_EDIT_COPY, u"선택 영역을 복사하여 클립보드에 넣습니다.\n복사"},
    StringEntry{ID_EDIT_CUT, u"선택 영역을 잘라내어 클립보드에 넣습니다.\n잘라내기"},
    StringEntry{ID_EDIT_PASTE, u"클립보드 내용을 삽입합니다.\n붙여넣기"},
    StringEntry{ID_EDIT_UNDO, u"마지막 작업 실행을 취소합니다.\n실행 취소"},
    StringEntry{ID_APP_ABOUT, u"프로그램 정보, 버전 번호 및 저작권을 표시합니다.\n정보"},
    StringEntry{ID_APP_EXIT, u"응용 프로그램을 끝내고 문서를 저장할 것인지 묻습니다.\n끝내기"},
    StringEntry{ID_NEXT_PANE, u"다음 창으로 전환합니다.\n다음 창"},
    StringEntry{ID_PREV_PANE, u"이전 창으로 전환합니다.\n이전 창"},
    StringEntry{ID_INDICATOR_CAPS, u"CAP"},
    StringEntry{ID_INDICATOR_NUM, u"NUM"},
    StringEntry{ID_INDICATOR_SCRL, u"SCRL"},
    StringEntry{AFX_IDS_SCSIZE, u"창 크기를 변경합니다."},
    StringEntry{AFX_IDS_SCMOVE, u"창 위치를 변경합니다."},
    StringEntry{AFX_IDS_SCMINIMIZE, u"창을 아이콘으로 축소합니다."},
    StringEntry{AFX_IDS_SCMAXIMIZE, u"창을 전체 화면 크기로 확대합니다."},
    StringEntry{AFX_IDS_SCNEXTWINDOW, u"다음 문서 창으로 전환합니다."},
    StringEntry{AFX_IDS_SCPREVWINDOW, u"이전 문서 창으로 전환합니다."},
    StringEntry{AFX_IDS_SCCLOSE, u"문서를 저장할 것인지 확인하고 활성 창을 닫습니다."},
    StringEntry{AFX_IDS_SCRESTORE, u"창을 보통 크기로 복원합니다."},
    StringEntry{AFX_IDS_SCTASKLIST, u"작업 목록을 활성화합니다."},
    StringEntry{AFX_IDS_UNTITLED, u"제목 없음"},
    StringEntry{AFX_IDP_FAILED_TO_OPEN_DOC, u"문서를 열지 못했습니다."},
    StringEntry{AFX_IDP_FAILED_TO_CREATE_DOC, u"빈 문서를 만들지 못했습니다."},
};

// Requires strictly increasing ids, which also rejects a duplicate; IDD_ABOUTBOX shares 100 with
// IDP_OLE_INIT_FAILED, but only the latter has an entry here.
constexpr bool IsSortedById() {
  for (std::size_t i = 1; i < kStringTable.size(); ++i) {
    if (kStringTable[i - 1].id >= kStringTable[i].id) return false;
  }
  return true;
}
static_assert(IsSortedById(), "the string table is looked up by binary search");

}  // namespace

QString LoadResourceString(int id) {
  // lower_bound finds the first entry whose id is not less than `id`: asking for 101 lands on
  // IDR_MAINFRAME (128), and the id check below turns that into a null string.
  const auto it = std::lower_bound(kStringTable.begin(), kStringTable.end(), id,
                                   [](const StringEntry& entry, int wanted) { return entry.id < wanted; });
  if (it == kStringTable.end() || it->id != id) return {};
  // The literal is read up to its terminating null, with embedded line feeds kept, so a caller can
  // split a prompt from its tool tip at '\n'.
  return QString::fromUtf16(it->text);
}

}  // namespace res
