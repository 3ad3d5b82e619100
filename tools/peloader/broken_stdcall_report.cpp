// The message for a call that broke the standard calling convention.
#include <cstdio>
#include <cstdlib>

#include "tools/peloader/checked_stdcall.h"

void ReportBrokenStdcall(const CheckedStdcallTarget* target, uint32_t fault, int32_t stackDifference) {
  const char* name = target->name != nullptr ? target->name : "(unnamed)";
  switch (fault) {
    case kMissingTarget:
      std::fprintf(stderr, "%s is not exported by the loaded image\n", name);
      break;
    case kUnbalancedStack:
      // The difference is added to the declared size: with 12 bytes declared and a difference of
      // -4, the message says 8 were popped and 12 pushed.
      std::fprintf(stderr, "%s popped %d bytes of arguments, but its declaration pushes %u\n", name,
                   static_cast<int32_t>(target->argBytes) + stackDifference, target->argBytes);
      break;
    case kLostEbp:
      std::fprintf(stderr, "%s did not preserve EBP\n", name);
      break;
    case kLostEsi:
      std::fprintf(stderr, "%s did not preserve ESI\n", name);
      break;
    // Takes kLostEdi and also any value outside the enum, so each fault prints a message before
    // the process ends.
    default:
      std::fprintf(stderr, "%s did not preserve EDI\n", name);
      break;
  }
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}
