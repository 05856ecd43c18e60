/*
 * Runs start-up's steps in order and records in a LaunchOutcome what the registry gave, so a
 * caller can report why a start was declined.
 */
#include "launch/launch_sequence.h"

#include "launch/language_settings.h"
#include "launch/registry_value_reader.h"
#include "launch/report_paths.h"

namespace launch {

LaunchOutcome ConfigureLaunch(LaunchConfiguration& config, std::u16string_view argumentText) {
  ReadLanguageSettings(config);

  // The reader lives until this function returns, on every path.
  RegistryValueReader reader;
  LaunchOutcome outcome;
  outcome.keyOutcome = reader.OpenOutcome();
  outcome.readOutcome = reader.ReadInstDir();
  outcome.dataSize = reader.DataSize();
  // A zero-byte InstDir counts as missing even after a successful read; the report paths are then
  // never built.
  if (outcome.readOutcome != platform::StoreOutcome::Ok || reader.DataSize() == 0) {
    outcome.kind = LaunchOutcome::Kind::NoInstallDirectory;
    return outcome;
  }
  config.m_strInstallDir = reader.ValueText();

  if (BuildReportPaths(config, argumentText) == BuildOutcome::Declined) {
    outcome.kind = LaunchOutcome::Kind::SelectorRefused;
  }
  return outcome;
}

}  // namespace launch
