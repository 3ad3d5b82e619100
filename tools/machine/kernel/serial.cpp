/*
 * Drives the first serial port by polling, with no interrupts and no buffer of its own. Formatted
 * text goes from the format walk through the number writer to PutChar, which waits for the
 * transmitter before each byte; reading waits for the receiver in the same way. Neither wait has a
 * time limit. InitSerial comes first, as it sets the line up for both directions.
 */
#include "tools/machine/kernel/serial.h"

#include "tools/machine/kernel/port_io.h"

namespace {

constexpr uint16_t kCom1 = 0x3F8;
constexpr uint16_t kLineStatus = kCom1 + 5;
constexpr uint8_t kReceived = 0x01;
constexpr uint8_t kTransmitterEmpty = 0x20;

void PutChar(char c) {
  while ((InByte(kLineStatus) & kTransmitterEmpty) == 0) {
  }
  OutByte(kCom1, static_cast<uint8_t>(c));
}

void PutNumber(uint32_t value, uint32_t radix, int width, char pad, bool negative) {
  // Enough for radix 10 and above: ten digits of 4294967295 and a sign.
  char digits[12];
  int count = 0;
  do {
    const uint32_t digit = value % radix;
    digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= radix;
  } while (value != 0);
  if (negative) digits[count++] = '-';
  // The digits were collected lowest first, 300 as 0, 0, 3, so they are printed from the end.
  for (int i = count; i < width; ++i) PutChar(pad);
  while (count > 0) PutChar(digits[--count]);
}

}  // namespace

// 115200 baud, 8 data bits, no parity, one stop bit, FIFOs on.
void InitSerial() {
  OutByte(kCom1 + 1, 0x00);
  // Setting bit 7 of the line control register turns the next two ports into the divisor, here 1.
  OutByte(kCom1 + 3, 0x80);
  OutByte(kCom1 + 0, 0x01);
  OutByte(kCom1 + 1, 0x00);
  OutByte(kCom1 + 3, 0x03);
  OutByte(kCom1 + 2, 0xC7);
  OutByte(kCom1 + 4, 0x03);
}

void PrintArguments(const char* format, va_list arguments) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      PutChar(*p);
      continue;
    }
    ++p;
    const char pad = *p == '0' ? '0' : ' ';
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    switch (*p) {
      case 's':
        for (const char* s = va_arg(arguments, const char*); *s != '\0'; ++s) PutChar(*s);
        break;
      case 'c':
        PutChar(static_cast<char>(va_arg(arguments, int)));
        break;
      case 'd': {
        const int value = va_arg(arguments, int);
        // Negating as unsigned keeps the lowest int defined: it prints as 2147483648 after the
        // sign.
        PutNumber(value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), 10, width, pad,
                  value < 0);
        break;
      }
      case 'u':
        PutNumber(va_arg(arguments, uint32_t), 10, width, pad, false);
        break;
      case 'x':
        PutNumber(va_arg(arguments, uint32_t), 16, width, pad, false);
        break;
      // A format that ends inside a conversion stops here, before the loop would step past the
      // terminator.
      case '\0':
        return;
      default:
        PutChar(*p);
        break;
    }
  }
}

void Print(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PrintArguments(format, arguments);
  va_end(arguments);
}

uint8_t ReadSerialByte() {
  while ((InByte(kLineStatus) & kReceived) == 0) {
  }
  return InByte(kCom1);
}
