// Marks a declaration of the module's own state. In the host library, whose
// code is position-independent, a hidden variable is reached at a fixed
// distance from the code, where one of default visibility takes a load of
// its address first; a PE module has no such load either way.
#pragma once

#if defined(__ELF__)
#define MODULE_STATE __attribute__((visibility("hidden")))
#else
#define MODULE_STATE
#endif
