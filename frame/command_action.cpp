/*
 * Ties a command id to a QAction by storing it as a dynamic property, as the action's data and as
 * a status tip made of a control-character marker, "command:" and the id. CommandIdOf reads the
 * property back. CommandIdFromStatusTip reverses the tip encoding, so a status-tip text can be
 * mapped back to its command.
 */
#include "frame/command_action.h"

#include <QVariant>

namespace frame {

namespace {

// A prefix no language-pack or resource text starts with.
constexpr QChar kTipMarker = QChar(0x0001);
const char kCommandIdProperty[] = "commandId";

}  // namespace

std::optional<int> CommandIdOf(const QAction* action) {
  if (action == nullptr) return std::nullopt;
  const QVariant value = action->property(kCommandIdProperty);
  if (!value.isValid()) return std::nullopt;
  return value.toInt();
}

void BindCommand(QAction* action, int id) {
  action->setProperty(kCommandIdProperty, id);
  action->setData(id);
  action->setStatusTip(CommandStatusTip(id));
}

QString CommandStatusTip(int id) { return kTipMarker + QStringLiteral("command:") + QString::number(id); }

std::optional<int> CommandIdFromStatusTip(const QString& tip) {
  const QString prefix = kTipMarker + QStringLiteral("command:");
  if (!tip.startsWith(prefix)) return std::nullopt;
  bool ok = false;
  // For example, "\x01command:42" gives 42, while a tip with anything after the digits fails toInt
  // and gives nullopt.
  const int id = tip.mid(prefix.size()).toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace frame
