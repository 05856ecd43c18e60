#pragma once
// The module composes paths with backslashes, as on Windows. Where a path
// reaches the file system it becomes a POSIX path here. POSIX build only.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Backslashes become '/', the text becomes UTF-8.
std::string ToNativePath(std::u16string_view modulePath);

enum class FileReadStatus { Ok, NotFound, Unreadable, TooLarge };

// Files the module reads whole (INI files, the machine store) are small; a
// file past this size is refused rather than read into memory.
inline constexpr std::size_t kMaxWholeFileBytes = 256u * 1024u * 1024u;

// Reads a regular file whole. A directory or any other non-regular file is
// Unreadable; a missing file or missing parent is NotFound.
FileReadStatus ReadWholeFile(const std::string& nativePath, std::string& bytes,
                             std::size_t maxBytes = kMaxWholeFileBytes);

}  // namespace platform
