// The viewer control's keys in the console's window: each key of the control
// runs one command, and none is a key that the frame's menu bar (Alt and a
// title's mnemonic) or its accelerators answer to, in the Korean console or
// the English one. Two commands on one key do nothing at all but warn
// "Ambiguous shortcut overload"; a key the menu bar also claims opens a menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QStringList>

#include "control/widget/tool_table.h"
#include "control/widget/viewer_tool_bar.h"
#include "res/accelerator_table.h"
#include "res/menu_resource.h"
#include "res/resource.h"
#include "tests/frame/frame_with_control.h"

namespace frametest {
namespace {

using widget::ToolSpec;

// Every key of the table, with the commands that carry it as a shortcut.
QHash<QKeySequence, QStringList> ShortcutOwners() {
  QHash<QKeySequence, QStringList> owners;
  for (const ToolSpec& tool : widget::ToolTable())
    for (const QKeySequence& key : widget::ToolShortcuts(tool))
      owners[key].append(QString::fromLatin1(tool.objectName));
  return owners;
}

QString Shown(const QKeySequence& key) { return key.toString(QKeySequence::PortableText); }

class ControlKeys : public FrameWithControl, public ::testing::WithParamInterface<const char*> {};

TEST_P(ControlKeys, NoKeyOfTheControlIsAnotherCommandsOrTheFramesKey) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam()));
  const QHash<QKeySequence, QStringList> owners = ShortcutOwners();
  ASSERT_FALSE(owners.isEmpty());

  // One command per key, the platform's standard keys included.
  for (auto it = owners.begin(); it != owners.end(); ++it)
    EXPECT_EQ(it.value().size(), 1) << Shown(it.key()).toStdString() << " is held by "
                                    << it.value().join(u',').toStdString();

  // A tool whose tip names another command's key: that command carries it.
  for (const ToolSpec& tool : widget::ToolTable()) {
    if (!tool.keysOfAnother) continue;
    ASSERT_FALSE(tool.keys.isEmpty()) << tool.objectName;
    for (const QKeySequence& key : tool.keys)
      EXPECT_EQ(owners.value(key).size(), 1) << tool.objectName << " names " << Shown(key).toStdString();
  }

  // The actions of the real control carry exactly the table's keys: no
  // shortcut made by hand beside the table.
  QHash<QKeySequence, int> carried;
  for (QAction* action : m_viewer->findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts()) ++carried[key];
  for (auto it = carried.begin(); it != carried.end(); ++it) {
    EXPECT_EQ(it.value(), 1) << Shown(it.key()).toStdString() << " is on " << it.value() << " actions";
    EXPECT_TRUE(owners.contains(it.key())) << Shown(it.key()).toStdString() << " is not in the table";
  }

  // Alt and the mnemonic of each menu title, as the frame shows it (the
  // language pack's) and as the resource has it.
  QStringList titles;
  frame::MenuBar* bar = m_frame->GetMenuBar();
  for (int i = 0; i < bar->ButtonCount(); ++i) titles << bar->ButtonText(i);
  for (const res::MenuPopupResource& popup : res::LoadMenuResource(IDR_MAINFRAME))
    titles << QString::fromUtf16(popup.title);
  for (const QString& title : titles) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(title);
    ASSERT_FALSE(mnemonic.isEmpty()) << title.toStdString() << " has a mnemonic";
    EXPECT_FALSE(owners.contains(mnemonic))
        << Shown(mnemonic).toStdString() << " opens the menu " << title.toStdString() << " and runs "
        << owners.value(mnemonic).join(u',').toStdString();
  }

  // The frame's accelerators. Those of commands the frame leaves without a
  // handler are switched off with them and take no key; the control may
  // use such a key for the same work (Ctrl+C copies, as Edit Copy would).
  for (const res::AcceleratorResource& entry : res::LoadAcceleratorTable(IDR_MAINFRAME)) {
    const QKeySequence key(entry.keys);
    QAction* command = m_frame->CommandAction(entry.commandId);
    ASSERT_NE(command, nullptr) << entry.commandId;
    ASSERT_TRUE(command->shortcuts().contains(key)) << Shown(key).toStdString();
    if (command->isEnabled())
      EXPECT_FALSE(owners.contains(key)) << Shown(key).toStdString() << " is the frame's command " << entry.commandId
                                         << " and the control's " << owners.value(key).join(u',').toStdString();
    else if (owners.contains(key))
      EXPECT_EQ(entry.commandId, ID_EDIT_COPY)
          << Shown(key).toStdString() << " is the control's " << owners.value(key).join(u',').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Consoles, ControlKeys, ::testing::Values("KO", "EN"));

}  // namespace
}  // namespace frametest
