#pragma once
// Commands as actions: each action keeps its command id, and its status tip
// names that command, so that whoever shows the tip asks the frame for the
// command's message string at that moment (nothing is cached in the action).

#include <QAction>
#include <QString>
#include <optional>

namespace frame {

// The command id kept with `action`; nullopt for an action without one.
std::optional<int> CommandIdOf(const QAction* action);

// Makes `action` carry command `id`, its id and its status-tip reference.
void BindCommand(QAction* action, int id);

// The status-tip text that refers to command `id`, and its inverse.
QString CommandStatusTip(int id);
std::optional<int> CommandIdFromStatusTip(const QString& tip);

}  // namespace frame
