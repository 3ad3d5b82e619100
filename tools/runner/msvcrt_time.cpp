// msvcrt.dll's clock and calendar: time_t of 32 bits in the plain names
// (as MinGW-w64 declares them for msvcrt.dll) and of 64 in the _*64 ones,
// and msvcrt's struct tm of nine ints, which the host's extends; clock
// counts milliseconds of wall time since the program started, as msvcrt's
// does. Each call converts to the host's records and back.
#include <time.h>

#include <cstdint>
#include <cstring>

#include "tools/runner/supplied_imports.h"

namespace {

struct MsvcrtTm {
  int second, minute, hour, day, month, year, weekDay, yearDay, isDst;
};
static_assert(sizeof(MsvcrtTm) == 36, "msvcrt struct tm");

// The calendar calls answer a record of their own, as msvcrt's do.
MsvcrtTm calendar;
char calendarText[64];

const timespec kStart = [] {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}();

tm ToHost(const MsvcrtTm& from) {
  tm to;
  std::memset(&to, 0, sizeof(to));
  to.tm_sec = from.second;
  to.tm_min = from.minute;
  to.tm_hour = from.hour;
  to.tm_mday = from.day;
  to.tm_mon = from.month;
  to.tm_year = from.year;
  to.tm_wday = from.weekDay;
  to.tm_yday = from.yearDay;
  to.tm_isdst = from.isDst;
  return to;
}

MsvcrtTm FromHost(const tm& from) {
  return {from.tm_sec, from.tm_min, from.tm_hour, from.tm_mday, from.tm_mon,
          from.tm_year, from.tm_wday, from.tm_yday, from.tm_isdst};
}

template <class T>
T Now(T* out) {
  const T now = static_cast<T>(::time(nullptr));
  if (out != nullptr) *out = now;
  return now;
}

// msvcrt answers null for a time before 1970.
template <class T>
MsvcrtTm* Broken(const T* when, bool local) {
  if (when == nullptr || *when < 0) return nullptr;
  const time_t host = static_cast<time_t>(*when);
  tm parts;
  if ((local ? localtime_r(&host, &parts) : gmtime_r(&host, &parts)) == nullptr) return nullptr;
  calendar = FromHost(parts);
  return &calendar;
}

template <class T>
T Make(MsvcrtTm* parts) {
  if (parts == nullptr) return -1;
  tm host = ToHost(*parts);
  const time_t made = mktime(&host);
  if (made == static_cast<time_t>(-1)) return -1;
  *parts = FromHost(host);
  return static_cast<T>(made);
}

int32_t Time32(int32_t* out) { return Now(out); }
int64_t Time64(int64_t* out) { return Now(out); }
int32_t Clock() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int32_t>((now.tv_sec - kStart.tv_sec) * 1000 + (now.tv_nsec - kStart.tv_nsec) / 1000000);
}
double DiffTime32(int32_t later, int32_t earlier) { return static_cast<double>(later) - earlier; }
double DiffTime64(int64_t later, int64_t earlier) { return static_cast<double>(later - earlier); }
MsvcrtTm* LocalTime32(const int32_t* when) { return Broken(when, true); }
MsvcrtTm* LocalTime64(const int64_t* when) { return Broken(when, true); }
MsvcrtTm* GmTime32(const int32_t* when) { return Broken(when, false); }
MsvcrtTm* GmTime64(const int64_t* when) { return Broken(when, false); }
int32_t MakeTime32(MsvcrtTm* parts) { return Make<int32_t>(parts); }
int64_t MakeTime64(MsvcrtTm* parts) { return Make<int64_t>(parts); }

// The host's record gets its zone from mktime, for %z and %Z.
size_t FormatTime(char* buffer, size_t size, const char* format, const MsvcrtTm* parts) {
  if (buffer == nullptr || format == nullptr || parts == nullptr) return 0;
  tm host = ToHost(*parts);
  tm zoned = host;
  if (mktime(&zoned) != static_cast<time_t>(-1)) {
    host.tm_gmtoff = zoned.tm_gmtoff;
    host.tm_zone = zoned.tm_zone;
  }
  return strftime(buffer, size, format, &host);
}

char* AscTime(const MsvcrtTm* parts) {
  if (parts == nullptr) return nullptr;
  const tm host = ToHost(*parts);
  return asctime_r(&host, calendarText);
}

char* CTime32(const int32_t* when) {
  const MsvcrtTm* parts = LocalTime32(when);
  return parts != nullptr ? AscTime(parts) : nullptr;
}

template <class F>
void* Address(F* function) {
  return reinterpret_cast<void*>(function);
}

}  // namespace

const std::vector<SuppliedImport> kMsvcrtTimeSupplied = {
    {"time", Address(&Time32)},
    {"_time32", Address(&Time32)},
    {"_time64", Address(&Time64)},
    {"clock", Address(&Clock)},
    {"difftime", Address(&DiffTime32)},
    {"_difftime32", Address(&DiffTime32)},
    {"_difftime64", Address(&DiffTime64)},
    {"localtime", Address(&LocalTime32)},
    {"_localtime32", Address(&LocalTime32)},
    {"_localtime64", Address(&LocalTime64)},
    {"gmtime", Address(&GmTime32)},
    {"_gmtime32", Address(&GmTime32)},
    {"_gmtime64", Address(&GmTime64)},
    {"mktime", Address(&MakeTime32)},
    {"_mktime32", Address(&MakeTime32)},
    {"_mktime64", Address(&MakeTime64)},
    {"strftime", Address(&FormatTime)},
    {"asctime", Address(&AscTime)},
    {"ctime", Address(&CTime32)},
};
