#pragma once
// The frame's bar and window layout in the per-user store:
// ~/.config/Norvasta/Report.ini, group "Norvasta Reports/Workspace".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace frame {

struct UserToolBarState {
  QString objectName;
  QString title;
  QList<int> commandIds;
};

struct WorkspaceState {
  QByteArray geometry;
  QByteArray windowState;
  QStringList menuBarTitles;
  QList<UserToolBarState> userToolBars;
};

// Limits on what a stored layout may bring back; anything beyond is dropped.
inline constexpr int kMaxUserToolBars = 64;
inline constexpr int kMaxCommandsPerToolBar = 64;
inline constexpr int kMaxStoredTextLength = 259;
inline constexpr int kMaxStoredLayoutBytes = 1 << 20;

// The version the window layout is written with; a layout of another version is ignored.
inline constexpr int kWorkspaceLayoutVersion = 1;

void SaveWorkspaceState(const WorkspaceState& state);

// The stored layout, cut to the limits above; nullopt when nothing is stored.
std::optional<WorkspaceState> LoadWorkspaceState();

}  // namespace frame
