/*
 * Both getters pass an atomic slot and a system call to one helper, which asks the kernel only
 * while the slot is unknown; a fork hook, registered before the first lookup, empties both slots
 * in the child.
 */
#include "platform/dos/process_ids.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

// Ids are stored as unsigned 32-bit values, so -1 stays distinct even from root's 0.
constexpr int64_t kUnknown = -1;
std::atomic<int64_t> knownProcess{kUnknown};
std::atomic<int64_t> knownUser{kUnknown};

void forgetInChild() {
  knownProcess = kUnknown;
  knownUser = kUnknown;
}

std::once_flag forkHook;

template <typename Ask>
uint32_t remembered(std::atomic<int64_t>& slot, Ask ask) {
  std::call_once(forkHook, [] { pthread_atfork(nullptr, nullptr, forgetInChild); });
  int64_t v = slot.load();
  if (v == kUnknown) {
    v = static_cast<int64_t>(ask());
    slot.store(v);
  }
  return static_cast<uint32_t>(v);
}

}  // namespace

uint32_t thisProcessId() {
  return remembered(knownProcess, [] { return ::getpid(); });
}

uint32_t effectiveUserId() {
  return remembered(knownUser, [] { return ::geteuid(); });
}
