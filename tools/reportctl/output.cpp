/*
 * Byte-exact output helpers. PrepareStandardStreams switches stdout and stderr to binary mode on
 * Windows, and main calls it before writing anything. WriteStdout writes and flushes and reports
 * failure. PrintError prefixes, escapes and writes messages to stderr.
 */
#include "tools/reportctl/output.h"

#include <cstdio>

#include "platform/utf.h"
#include "tools/reportctl/terminal_text.h"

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
  // Flushing here makes a failed write show up as false now rather than at exit; an empty write
  // still flushes.
  return std::fflush(stdout) == 0;
}

bool WriteStdout(std::u16string_view text) { return WriteStdout(platform::Utf16ToUtf8(text)); }

void PrintError(std::string_view message) { PrintError(std::vector<std::string>{std::string(message)}); }

void PrintError(const std::vector<std::string>& lines) {
  // Written with fwrite: a "%s" format would stop at the first NUL.
  std::string text = "reportctl: ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += TerminalText(lines[i]);
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace reportctl
