#include "control/data/leased_mapping.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define REPORTS_HAVE_LEASES 1
#endif

namespace control {

#ifdef REPORTS_HAVE_LEASES
namespace {

// What the signal handlers may touch: a fixed table, no allocation, no
// locks. A slot's fields are written while it is Claimed and only read once
// it is Active.
enum SlotState : int { Free, Claimed, Active, Busy, Private, Closing };

struct Slot {
  std::atomic<int> state{Free};
  // Set for good once the bytes may no longer be the file's as mapped.
  std::atomic<bool> lost{false};
  int fd = -1;
  char* data = nullptr;
  std::size_t size = 0;
  // The file as mapped: a writer that got at it shows in these.
  off_t fileSize = 0;
  struct timespec modified {};
};

constexpr int kSlots = 64;  // open reports at once; more simply read a copy
Slot g_slots[kSlots];
struct sigaction g_previousIo {};
struct sigaction g_previousBus {};

// Zeros in place of the mapping, read-only and without memory of their own
// (the system's zero page): a read that would fault reads zeros instead.
bool ZeroFill(const Slot& slot) {
  return ::mmap(slot.data, slot.size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0) !=
         MAP_FAILED;
}

void MarkLost(Slot& slot) {
  // Lost first, zeros second: whoever reads a zero and then asks learns it.
  slot.lost.store(true, std::memory_order_seq_cst);
  ZeroFill(slot);
}

// Whether the file still has the size and modification time it had when
// mapped. Async-signal-safe.
bool Unchanged(const Slot& slot) {
  struct stat info {};
  if (::fstat(slot.fd, &info) != 0) return false;
  return info.st_size == slot.fileSize && info.st_mtim.tv_sec == slot.modified.tv_sec &&
         info.st_mtim.tv_nsec == slot.modified.tv_nsec;
}

// Swaps the mapping for a private copy at the same address, then lets the
// lease go so that the writer proceeds. Runs in the signal handler, so only
// system calls and memcpy.
void Privatize(Slot& slot) {
  int expected = Active;
  if (!slot.state.compare_exchange_strong(expected, Busy, std::memory_order_acq_rel)) return;
  void* copy = ::mmap(nullptr, slot.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (copy == MAP_FAILED) {
    // No memory for a copy: the bytes are gone once the writer goes on.
    MarkLost(slot);
  } else {
    // Where the writer no longer waited (the system's patience ran out while
    // we were stopped or slow), a page may be gone: the read of it faults,
    // OnFault zero-fills and marks the slot lost. Or the bytes changed
    // without a fault: the file's stamp tells.
    std::memcpy(copy, slot.data, slot.size);
    if (!Unchanged(slot)) slot.lost.store(true, std::memory_order_seq_cst);
    if (slot.lost.load(std::memory_order_seq_cst)) {
      ::munmap(copy, slot.size);
      ZeroFill(slot);
    } else {
      ::mprotect(copy, slot.size, PROT_READ);
      if (::mremap(copy, slot.size, slot.size, MREMAP_MAYMOVE | MREMAP_FIXED, slot.data) == MAP_FAILED) {
        ::munmap(copy, slot.size);
        MarkLost(slot);
      }
    }
  }
  ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
  slot.state.store(Private, std::memory_order_release);
}

bool IsBreaking(const Slot& slot) { return ::fcntl(slot.fd, F_GETLEASE) != F_RDLCK; }

// Hands a signal that is not ours to whoever had it before us; false when
// that was nobody (the default action, or ignored).
bool PassOn(const struct sigaction& previous, int signal, siginfo_t* info, void* context) {
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
    return true;
  }
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN &&
      previous.sa_handler != nullptr) {
    previous.sa_handler(signal);
    return true;
  }
  return false;
}

void OnLeaseBreak(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  bool ours = false;
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != Active) continue;
    if (info->si_fd == slot.fd || IsBreaking(slot)) {
      Privatize(slot);
      ours = true;
    }
  }
  errno = savedErrno;
  // Somebody else's SIGIO goes on to their handler; its default action
  // (ending the process) is not worth keeping.
  if (!ours) PassOn(g_previousIo, signal, info, context);
}

// A read of a mapped page that the file no longer has (a writer the lease
// did not hold back truncated it). Zeros go in its place, the slot is lost,
// and the read is retried and succeeds; the reader's caller learns from
// intact() not to use what it read.
void OnFault(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const char* at = static_cast<const char*>(info->si_addr);
  for (Slot& slot : g_slots) {
    const int state = slot.state.load(std::memory_order_acquire);
    if (state != Active && state != Busy) continue;
    if (at < slot.data || at >= slot.data + slot.size) continue;
    slot.lost.store(true, std::memory_order_seq_cst);
    if (!ZeroFill(slot)) break;
    // Nothing is left to hold a writer back for. (Busy: the copy under way
    // sees the slot lost and lets the lease go itself.)
    int expected = Active;
    if (slot.state.compare_exchange_strong(expected, Busy, std::memory_order_acq_rel)) {
      ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
      slot.state.store(Private, std::memory_order_release);
    }
    errno = savedErrno;
    return;
  }
  errno = savedErrno;
  if (PassOn(g_previousBus, signal, info, context)) return;
  // Not a fault of ours: the retried read faults again and ends the process
  // as it would have without us.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(SIGBUS, &fallback, nullptr);
}

void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGIO, &action, &g_previousIo);
    struct sigaction fault {};
    fault.sa_sigaction = OnFault;
    fault.sa_flags = SA_SIGINFO | SA_RESTART;
    // A lease break must not start a copy in the middle of a fault.
    sigemptyset(&fault.sa_mask);
    sigaddset(&fault.sa_mask, SIGIO);
    ::sigaction(SIGBUS, &fault, &g_previousBus);
  });
}

int ClaimSlot() {
  for (int i = 0; i < kSlots; ++i) {
    int expected = Free;
    if (g_slots[i].state.compare_exchange_strong(expected, Claimed, std::memory_order_acq_rel)) return i;
  }
  return -1;
}

}  // namespace

LeasedMapping::~LeasedMapping() { release(); }

bool LeasedMapping::map(int fd, std::size_t size) {
  release();
  if (size == 0) return false;
  InstallHandlers();
  const int slotIndex = ClaimSlot();
  if (slotIndex < 0) return false;
  Slot& slot = g_slots[slotIndex];
  slot.lost.store(false);
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  void* data = MAP_FAILED;
  if (own >= 0) data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, own, 0);
  // The break is signalled to this process on SIGIO, carrying the descriptor.
  const bool leased = data != MAP_FAILED && ::fcntl(own, F_SETSIG, SIGIO) == 0 &&
                      ::fcntl(own, F_SETOWN, ::getpid()) == 0 && ::fcntl(own, F_SETLEASE, F_RDLCK) == 0;
  // Stamped under the lease: from here on only a writer that waited for
  // nothing can change it unseen.
  struct stat info {};
  // Cut short before the lease was taken: the caller reads what is there.
  if (!leased || ::fstat(own, &info) != 0 || info.st_size < static_cast<off_t>(size)) {
    if (data != MAP_FAILED) ::munmap(data, size);
    if (own >= 0) ::close(own);
    slot.state.store(Free, std::memory_order_release);
    return false;
  }
  slot.fd = own;
  slot.data = static_cast<char*>(data);
  slot.size = size;
  slot.fileSize = info.st_size;
  slot.modified = info.st_mtim;
  slot.state.store(Active, std::memory_order_release);
  m_data = slot.data;
  m_size = size;
  m_slot = slotIndex;
  // A break that came before the slot was Active found nothing to do.
  if (IsBreaking(slot)) Privatize(slot);
  // Pages come from the cache; ask for the rest of a cold file early.
  ::madvise(data, size, MADV_WILLNEED);
  return true;
}

void LeasedMapping::release() {
  if (m_slot < 0) return;
  Slot& slot = g_slots[m_slot];
  while (true) {
    int state = slot.state.load(std::memory_order_acquire);
    if (state == Busy) {
      ::sched_yield();  // the handler is copying; the bytes are still needed until it ends
      continue;
    }
    if (slot.state.compare_exchange_weak(state, Closing, std::memory_order_acq_rel)) break;
  }
  ::munmap(slot.data, slot.size);
  ::close(slot.fd);  // ends the lease, if still held
  slot.fd = -1;
  slot.data = nullptr;
  slot.size = 0;
  slot.state.store(Free, std::memory_order_release);
  m_data = nullptr;
  m_size = 0;
  m_slot = -1;
}

bool LeasedMapping::isPrivateCopy() const {
  return m_slot >= 0 && g_slots[m_slot].state.load(std::memory_order_acquire) == Private &&
         !g_slots[m_slot].lost.load(std::memory_order_seq_cst);
}

bool LeasedMapping::knownLost() const { return m_slot >= 0 && g_slots[m_slot].lost.load(std::memory_order_seq_cst); }

bool LeasedMapping::intact() const {
  if (m_slot < 0) return true;
  Slot& slot = g_slots[m_slot];
  if (slot.lost.load(std::memory_order_seq_cst)) return false;
  const int state = slot.state.load(std::memory_order_acquire);
  // Still the file's own pages: a writer that went around the lease (or
  // one the lease no longer held) changed them without a fault.
  if ((state == Active || state == Busy) && !Unchanged(slot)) {
    slot.lost.store(true, std::memory_order_seq_cst);
    return false;
  }
  return !slot.lost.load(std::memory_order_seq_cst);
}

#else  // no leases: always read a copy

LeasedMapping::~LeasedMapping() = default;
bool LeasedMapping::map(int, std::size_t) { return false; }
void LeasedMapping::release() {}
bool LeasedMapping::isPrivateCopy() const { return false; }
bool LeasedMapping::intact() const { return true; }
bool LeasedMapping::knownLost() const { return false; }

#endif

}  // namespace control
