#include "tools/reportctl/output.h"

#include <cstdio>

#include "platform/utf.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace reportctl {

void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool WriteStdout(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    return false;
  }
  return std::fflush(stdout) == 0;
}

bool WriteStdout(std::u16string_view text) { return WriteStdout(platform::Utf16ToUtf8(text)); }

void PrintError(std::string_view message) {
  std::fprintf(stderr, "reportctl: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace reportctl
