// Ending the run: QEMU's isa-debug-exit device at port F4h turns the status
// written there into its own exit status, (status << 1) | 1.
#pragma once

#include <cstdint>

constexpr uint8_t kExitSuccess = 0;
constexpr uint8_t kExitFailure = 1;

[[noreturn]] void ExitMachine(uint8_t status);
// Reports the reason and ends the run with kExitFailure.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
