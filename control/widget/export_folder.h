#pragma once
// Where the export dialog opens: the folder this user last exported to,
// while it still exists, else the user's documents folder. Kept per user in
// the toolkit's user settings (Norvasta/ReportViewer).

#include <QString>

namespace widget {

// `preferred` (the folder this report was last exported to) comes first
// while it exists.
QString ExportStartFolder(const QString& preferred = {});
// Remembers the folder of `writtenFile` for the next export.
void RememberExportFolder(const QString& writtenFile);

}  // namespace widget
