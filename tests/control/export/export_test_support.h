#pragma once
// Reading back what an export wrote, for the export tests.

#include "tests/support/temp_dir.h"

#include <QJsonDocument>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace control::testing {

inline QString PathOf(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Names in `dir`, to see that no temporary file was left behind.
inline std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one of the Python readers next to these tests and parses its JSON.
inline QJsonDocument RunReader(const char* script, const std::filesystem::path& file) {
  QProcess process;
  process.start(QStringLiteral("python3"), {QString::fromUtf8(script), PathOf(file)});
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(process.readAllStandardOutput());
}

}  // namespace control::testing
