// Writes the profile reader's table of INI files to disk for a run of
// reportctl profile: one folder per case holding the file as the case has it
// and "args", the arguments after the verb, each ended by a NUL byte. The file
// argument is relative to the case's folder, so the same arguments serve a
// native and a Windows reportctl started there. A case where Windows answers
// otherwise on purpose also holds "windows-differs", saying why.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/utf.h"
#include "tests/platform/profile_cases.h"

namespace {

using platformtest::FileKind;
using platformtest::ProfileCase;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteCase(const std::filesystem::path& folder, const ProfileCase& c) {
  std::filesystem::create_directories(folder);
  std::string file = ".\\case.ini";
  switch (c.kind) {
    case FileKind::Contents: WriteBytes(folder / "case.ini", c.file); break;
    case FileKind::Missing: break;
    case FileKind::MissingDirectory: file = ".\\absent\\case.ini"; break;
    case FileKind::Directory: std::filesystem::create_directory(folder / "case.ini"); break;
  }
  std::string args;
  for (const std::string& arg : {file, platform::Utf16ToUtf8(c.section), platform::Utf16ToUtf8(c.key),
                                 std::to_string(c.size)}) {
    args += arg;
    args.push_back('\0');
  }
  // Without a default the verb uses its own.
  if (c.def != nullptr) {
    args += platform::Utf16ToUtf8(c.def);
    args.push_back('\0');
  }
  WriteBytes(folder / "args", args);
  if (const char* why = platformtest::WindowsDiffers(c)) WriteBytes(folder / "windows-differs", std::string(why) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: profile_case_files FOLDER\n", stderr);
    return 64;
  }
  const std::filesystem::path root = argv[1];
  for (const auto& [group, cases] : platformtest::ProfileCaseGroups()) {
    for (const ProfileCase& c : *cases) WriteCase(root / (std::string(group) + "." + c.name), c);
  }
  return 0;
}
