#pragma once
// A data file's bytes straight from the system's file cache, without a copy:
// a read-only mapping of the file held under a read lease. Reading a large
// file into fresh memory costs more than indexing it (every page must first
// be zeroed); the cache already holds the bytes.
//
// A plain mapping would fault when the file is truncated under it. The lease
// prevents that: when another process opens the file for writing or
// truncates it, the system holds that process back and signals us; we then
// swap the mapping, at the same address, for a private copy of the bytes and
// let the lease go. Readers see the same bytes throughout, and the writer
// goes on a moment later. Where no lease can be had (another process has the
// file open for writing, a file system without leases, a file we do not
// own), map() fails and the caller reads the file into memory of its own.
//
// The lease cannot hold every writer: the system gives up waiting after
// /proc/sys/fs/lease-break-time (a stopped or starved process), there may be
// no memory for the copy, and on some file systems (overlayfs through its
// upper directory, FUSE, network) a writer goes around it. Then the old
// bytes are gone: a read that faults gets zeros instead of ending the
// process, and intact() turns false for good. Whoever passes bytes on
// (shows, copies, prints, exports) asks intact() after reading them.

#include <cstddef>

namespace control {

class LeasedMapping {
 public:
  LeasedMapping() = default;
  ~LeasedMapping();
  LeasedMapping(const LeasedMapping&) = delete;
  LeasedMapping& operator=(const LeasedMapping&) = delete;

  // Maps the first `size` bytes of the open regular file `fd` (opened
  // read-only). The descriptor is duplicated; the caller keeps its own.
  // False, with nothing held, when the lease or the mapping cannot be had
  // or the file no longer has `size` bytes.
  bool map(int fd, std::size_t size);
  void release();

  const char* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  // True once a writer came and the bytes became a private copy of the
  // file as it was.
  bool isPrivateCopy() const;
  // False once the bytes may differ from the file as it was when mapped:
  // everything read since is suspect. Checks the file's size and
  // modification time while the file is still used in place (a writer that
  // went around the lease), so call it after reading, not per byte.
  bool intact() const;
  // Whether the loss is already known, without asking the file: cheap
  // enough for every read.
  bool knownLost() const;

 private:
  char* m_data = nullptr;
  std::size_t m_size = 0;
  int m_slot = -1;  // in the table the signal handlers read
};

}  // namespace control
