// The first serial port: the host's report goes out on it and the program
// that watches the machine answers on it.
#pragma once

#include <cstdarg>
#include <cstdint>

void InitSerial();
// printf's %s, %c, %d, %u and %x, with a width and a 0 flag.
void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintArguments(const char* format, va_list arguments);
// Waits for one byte from the other end.
uint8_t ReadSerialByte();
