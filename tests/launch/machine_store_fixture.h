#pragma once
// A machine store and a console installation in a temporary directory, with
// $XDG_CONFIG_DIRS pointing at the store for the life of the fixture.

#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class MachineStoreFixture {
 public:
  MachineStoreFixture() : m_env("XDG_CONFIG_DIRS", (m_dir.path() / "xdg").string()) {}

  const TempDir& dir() const { return m_dir; }

  // Writes the store file with these bytes.
  void WriteStore(std::string_view bytes) const { m_dir.WriteFile("xdg/Norvasta/registry.ini", bytes); }

  // A store whose console key holds InstDir=<value>.
  void WriteInstDir(const std::string& value) const {
    WriteStore("[Software\\Norvasta\\Console]\r\nInstDir=" + value + "\r\n");
  }

  // The installation folder below the temporary directory, as a native path.
  std::string InstallDir() const { return (m_dir.path() / "console").string(); }

 private:
  TempDir m_dir;
  ScopedEnv m_env;
};

}  // namespace testsupport
