/* A small freestanding DLL that exercises the PE loader: a relocated
   pointer table, a KERNEL32 import, the software interrupts the loader
   serves, and calls that break the standard calling convention. */
typedef unsigned int u32;

__declspec(dllimport) int __stdcall lstrlenA(const char* text);

static u32 attaches;
static u32 detaches;
static const char* const words[] = {"flat", "gdi"};

int __stdcall ProbeEntry(void* module, u32 reason, void* reserved) {
  (void)module;
  (void)reserved;
  if (reason == 1) ++attaches;
  if (reason == 0) ++detaches;
  return 1;
}

__declspec(dllexport) u32 __stdcall ProbeAttaches(void) { return attaches; }
__declspec(dllexport) u32 __stdcall ProbeDetaches(void) { return detaches; }
__declspec(dllexport) int __stdcall ProbeAdd(int a, int b) { return a + b; }
__declspec(dllexport) const char* __stdcall ProbeWord(u32 index) { return words[index & 1]; }
__declspec(dllexport) int __stdcall ProbeLength(const char* text) { return lstrlenA(text); }

/* regs: EAX, EBX, ECX, EDX in and out; returns the carry flag. */
__declspec(dllexport) u32 __stdcall ProbeDpmi(u32* regs) {
  u32 a = regs[0], b = regs[1], c = regs[2], d = regs[3];
  unsigned char carry;
  __asm__ volatile("int $0x31\n\tsetc %4"
                   : "+a"(a), "+b"(b), "+c"(c), "+d"(d), "=m"(carry)
                   :
                   : "cc", "memory");
  regs[0] = a;
  regs[1] = b;
  regs[2] = c;
  regs[3] = d;
  return carry;
}

__declspec(dllexport) void __stdcall ProbeMouse(u32 function) {
  __asm__ volatile("int $0x33"
                   : "+a"(function)
                   :
                   : "ebx", "ecx", "edx", "cc", "memory");
}

__declspec(dllexport) u32 __stdcall ProbeReadThrough(u32 selector, u32 offset) {
  u32 value;
  __asm__ volatile("push %%es\n\tmov %w1, %%es\n\tmovzbl %%es:(%2), %0\n\tpop %%es"
                   : "=r"(value)
                   : "r"(selector), "r"(offset)
                   : "memory");
  return value;
}

__declspec(dllexport) void __stdcall ProbeFault(void) {
  volatile u32* volatile nowhere = 0;
  *nowhere = 1;
}

/* Pops nothing, though callers push two arguments. */
__declspec(dllexport) int ProbePopsNothing(int a, int b) { return a + b; }

__declspec(dllexport) void __stdcall ProbeLosesEsi(void) { __asm__ volatile("xorl %esi, %esi"); }
