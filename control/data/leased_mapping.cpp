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

// What the lease-break handler may touch: a fixed table, no allocation, no
// locks. A slot's fields are written while it is Claimed and only read once
// it is Active.
enum SlotState : int { Free, Claimed, Active, Busy, Private, Closing };

struct Slot {
  std::atomic<int> state{Free};
  int fd = -1;
  char* data = nullptr;
  std::size_t size = 0;
};

constexpr int kSlots = 64;  // open reports at once; more simply read a copy
Slot g_slots[kSlots];
struct sigaction g_previous {};

// Swaps the mapping for a private copy at the same address, then lets the
// lease go so that the writer proceeds. Runs in the signal handler, so only
// system calls and memcpy.
void Privatize(Slot& slot) {
  int expected = Active;
  if (!slot.state.compare_exchange_strong(expected, Busy, std::memory_order_acq_rel)) return;
  void* copy = ::mmap(nullptr, slot.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  bool swapped = false;
  if (copy != MAP_FAILED) {
    std::memcpy(copy, slot.data, slot.size);
    ::mprotect(copy, slot.size, PROT_READ);
    swapped = ::mremap(copy, slot.size, slot.size, MREMAP_MAYMOVE | MREMAP_FIXED, slot.data) != MAP_FAILED;
    if (!swapped) ::munmap(copy, slot.size);
  }
  // Without memory for a copy, zeros rather than a fault once the file
  // shrinks: the report shows blanks, and the viewer offers to reload.
  if (!swapped) ::mmap(slot.data, slot.size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
  ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
  slot.state.store(Private, std::memory_order_release);
}

bool IsBreaking(const Slot& slot) { return ::fcntl(slot.fd, F_GETLEASE) != F_RDLCK; }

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
  if (!ours && (g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
    g_previous.sa_sigaction(signal, info, context);
  } else if (!ours && (g_previous.sa_flags & SA_SIGINFO) == 0 && g_previous.sa_handler != SIG_DFL &&
             g_previous.sa_handler != SIG_IGN && g_previous.sa_handler != nullptr) {
    g_previous.sa_handler(signal);
  }
}

void InstallHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGIO, &action, &g_previous);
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
  InstallHandler();
  const int slotIndex = ClaimSlot();
  if (slotIndex < 0) return false;
  Slot& slot = g_slots[slotIndex];
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  void* data = MAP_FAILED;
  if (own >= 0) data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, own, 0);
  // The break is signalled to this process on SIGIO, carrying the descriptor.
  const bool leased = data != MAP_FAILED && ::fcntl(own, F_SETSIG, SIGIO) == 0 &&
                      ::fcntl(own, F_SETOWN, ::getpid()) == 0 && ::fcntl(own, F_SETLEASE, F_RDLCK) == 0;
  if (!leased) {
    if (data != MAP_FAILED) ::munmap(data, size);
    if (own >= 0) ::close(own);
    slot.state.store(Free, std::memory_order_release);
    return false;
  }
  slot.fd = own;
  slot.data = static_cast<char*>(data);
  slot.size = size;
  slot.state.store(Active, std::memory_order_release);
  m_data = slot.data;
  m_size = size;
  m_slot = slotIndex;
  // A break that came before the slot was Active found nothing to do.
  if (IsBreaking(slot)) Privatize(slot);
  // Cut short before the lease was taken: the caller reads what is there.
  struct stat info {};
  if (::fstat(own, &info) != 0 || info.st_size < static_cast<off_t>(size)) {
    release();
    return false;
  }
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
  return m_slot >= 0 && g_slots[m_slot].state.load(std::memory_order_acquire) == Private;
}

#else  // no leases: always read a copy

LeasedMapping::~LeasedMapping() = default;
bool LeasedMapping::map(int, std::size_t) { return false; }
void LeasedMapping::release() {}
bool LeasedMapping::isPrivateCopy() const { return false; }

#endif

}  // namespace control
