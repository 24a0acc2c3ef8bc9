// The break report and status of ProgramStop, written with write(2) and ended with _exit(2).
#include "platform/sdl/immediate_stop.h"

#include <unistd.h>

#include <cstring>

#include "platform/program_stop.h"

namespace himur {

void EndNowWithBreakReport() {
  const size_t length = std::strlen(kBreakReport);
  ssize_t written = write(STDOUT_FILENO, kBreakReport, length);
  (void)written;
  _exit(kBreakStatus);
}

}  // namespace himur
