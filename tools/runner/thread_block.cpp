/*
 * Lays out a thread block and a process block in two adjoining pages and points FS at the first,
 * so that Win32 code can read them at fixed offsets. EnterThreadBlock() fills both pages and sets
 * up the thread's storage before it switches FS; LeaveThreadBlock() puts back the selector saved
 * then, so it must follow a successful entry on the same thread. What both share is kept per
 * thread in block.
 */
#include "tools/runner/thread_block.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/kernel32.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/interrupt_service.h"

namespace {

// Offsets in the thread block (the NT_TIB it starts with, then the TEB).
constexpr uint32_t kExceptionList = 0x00;
constexpr uint32_t kStackBase = 0x04;
constexpr uint32_t kStackLimit = 0x08;
constexpr uint32_t kSelf = 0x18;
constexpr uint32_t kProcessId = 0x20;
constexpr uint32_t kThreadId = 0x24;
constexpr uint32_t kThreadLocalStorage = 0x2C;
constexpr uint32_t kProcessBlock = 0x30;
// And in the process block.
constexpr uint32_t kImageBase = 0x08;
constexpr uint32_t kProcessHeap = 0x18;

constexpr uint32_t kBlockBytes = 0x1000;
constexpr uint32_t kEndOfChain = 0xFFFFFFFF;

struct ThreadBlock {
  uint8_t* thread = nullptr;
  uint8_t* process = nullptr;
  std::vector<uint8_t> storage;
  void* storageSlots[1] = {nullptr};
  uint16_t selector = 0;
  uint16_t previousFs = 0;
};

// The thread block holds the address of storageSlots, inside this object, and through it that of
// storage's bytes, so neither may move while the program runs.
thread_local ThreadBlock block;

void Put(uint8_t* at, uint32_t offset, uint32_t value) { std::memcpy(at + offset, &value, 4); }

uint32_t Address(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// Stacks grow down, so the base is the high end and the limit the low one. If the system does not
// tell, both come out as 0.
void StackBounds(uint32_t* base, uint32_t* limit) {
  pthread_attr_t attributes;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
  }
  *limit = Address(low);
  *base = Address(low) + static_cast<uint32_t>(size);
}

// The image's storage template and zero fill, as index 0 (the program's
// is the only storage there is).
void SetUpStorage(const PeImage& program) {
  const PeThreadStorage* tls = program.ThreadStorage();
  if (tls == nullptr) return;
  // With a template of 8 bytes and a zero fill of 4, storage ends up 8 + 4 + 1 = 13 bytes long,
  // the last 5 of them zero.
  block.storage.assign(tls->templateData, tls->templateData + tls->templateSize);
  // A byte more, so that even empty storage has an address of its own.
  block.storage.resize(block.storage.size() + tls->zeroFill + 1);
  // The slot takes the address only after the last resize, which may move the bytes.
  block.storageSlots[0] = block.storage.data();
  if (tls->indexSlot != nullptr) *tls->indexSlot = 0;
  Put(block.thread, kThreadLocalStorage, Address(block.storageSlots));
}

}  // namespace

bool EnterThreadBlock(const PeImage& program, std::string* error) {
  void* pages = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    *error = "cannot allocate the thread environment block";
    return false;
  }
  block.thread = static_cast<uint8_t*>(pages);
  block.process = block.thread + kBlockBytes;
  uint32_t stackBase = 0;
  uint32_t stackLimit = 0;
  StackBounds(&stackBase, &stackLimit);
  Put(block.thread, kExceptionList, kEndOfChain);
  Put(block.thread, kStackBase, stackBase);
  Put(block.thread, kStackLimit, stackLimit);
  Put(block.thread, kSelf, Address(block.thread));
  Put(block.thread, kProcessId, static_cast<uint32_t>(getpid()));
  Put(block.thread, kThreadId, static_cast<uint32_t>(gettid()));
  Put(block.thread, kProcessBlock, Address(block.process));
  Put(block.process, kImageBase, Address(program.Base()));
  Put(block.process, kProcessHeap, Address(GetProcessHeap()));
  SetUpStorage(program);
  block.selector = MakeFlatDataSelector(block.thread, kBlockBytes);
  if (block.selector == 0) {
    munmap(pages, 2 * kBlockBytes);
    *error = "the system gives no descriptor for the thread environment block";
    return false;
  }
  // The old selector is read before the new one is loaded, since it is what LeaveThreadBlock()
  // restores.
  asm volatile("movw %%fs, %0"
               : "=r"(block.previousFs));
  asm volatile("movw %0, %%fs"
               :
               : "r"(block.selector));
  return true;
}

void LeaveThreadBlock() { asm volatile("movw %0, %%fs"
                                       :
                                       : "r"(block.previousFs)); }

void RunThreadStorageCallbacks(const PeImage& program, uint32_t reason) {
  const PeThreadStorage* tls = program.ThreadStorage();
  if (tls == nullptr) return;
  for (void* callback : tls->callbacks) {
    // Three arguments of 4 bytes make the 12 bytes that a stdcall callback removes from the stack
    // itself.
    const CheckedStdcallTarget target{callback, 12, "a thread storage callback"};
    const uint32_t args[3] = {Address(program.Base()), reason, 0};
    CallCheckedStdcall(&target, args);
  }
}
