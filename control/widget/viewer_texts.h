#pragma once
// The control's own texts (tool tips, labels, status words) in the language
// of the report: Korean when the repository root's language folder is KO,
// English otherwise.

#include <QString>

#include "control/engine/engine_error.h"

namespace widget {

using engine::MessageLanguage;

// The last folder of `rootPath` (backslashes or slashes) decides: "KO" in any
// letter case means Korean.
MessageLanguage LanguageOfRoot(const QString& rootPath);

enum class TextId {
  PageNumber,
  ZoomPercent,
  Cancel,
  Loading,
  Searching,
  NotFound,
  Found,         // %1 page
  Wrapped,       // forwards past the end, on from the start
  WrappedToEnd,  // backwards past the start, on from the end
  MatchOf,       // %1 match, %2 matches
  PageOfPages,   // %1 current, %2 count
  RecordCount,   // %1 records
  Exporting,
  Exported,  // %1 file
  Printing,
  ExportFilter,
  ExportTitle,
  ExportFailedTitle,
  // Selecting and copying rows, and the find results list.
  Copying,
  CopiedRows,  // %1 rows
  CopyFailedTitle,
  ResultsSearching,  // %1 matches so far
  ResultsCount,      // %1 matches
  ResultsCapped,     // %1 matches, %2 listed
  ResultPage,
  ResultRow,
  ResultText,
  // The outline panel.
  OutlinePanel,
  OutlineGroups,
  OutlinePages,
  OutlineCount,
  PageViewName,  // the page view for assistive technology
  // Reloading and the bar that says the files changed.
  FileChanged,  // %1 file names
  Reload,
  Reloading,
  ReloadFailed,  // %1 why
  Retry,
  CloseBar,
  CountingMatches,  // %1 percent
  // A value typed into the zoom or page box that is refused, and why.
  ZoomNotANumber,  // %1 what was typed
  ZoomOutOfRange,  // %1 what was typed
  PageNotANumber,  // %1 what was typed, %2 page count
  PageOutOfRange,  // %1 the page, %2 page count
  // What a copy from the page view says when it is not a row count.
  CellCopied,
  NothingToCopy,
  // Titles of the progress windows, a cancelled export, and the save
  // dialog's own words.
  ExportingTitle,
  CopyingTitle,
  ExportCancelled,
  SaveDialogLookIn,
  SaveDialogFileName,
  SaveDialogFileType,
  SaveDialogSave,
  // What a row of the page's table is when it is not a record.
  GroupHeaderRow,
  GroupFooterRow,
  TotalsRow,
  // Names for assistive technology: the find results list, and the tool
  // bar's button that opens the tools a narrow bar has no room for.
  FindResultsList,
  MoreTools,
  MoreToolsDescription,
};

QString ViewerText(TextId id, MessageLanguage language);

}  // namespace widget
