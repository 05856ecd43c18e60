#include "platform/native_path.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/utf.h"

namespace platform {

std::string ToNativePath(std::u16string_view modulePath) {
  std::string path = Utf16ToUtf8(modulePath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

FileReadStatus ReadWholeFile(const std::string& nativePath, std::string& bytes,
                             std::size_t maxBytes) {
  bytes.clear();
  if (nativePath.empty() || nativePath.find('\0') != std::string::npos) {
    return FileReadStatus::NotFound;
  }
  // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if none
  // comes; with it the open returns at once and fstat turns the FIFO away.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return (errno == ENOENT || errno == ENOTDIR) ? FileReadStatus::NotFound
                                                 : FileReadStatus::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return FileReadStatus::Unreadable;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return FileReadStatus::TooLarge;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // The size may change while reading; read until end of file, within the cap.
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= maxBytes) break;
      bytes.resize(std::min(maxBytes, bytes.size() + 65536));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return FileReadStatus::Unreadable;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return FileReadStatus::Ok;
}

}  // namespace platform
