// The break's end where the program cannot go back to its one report path: a stop signal
// while the display library holds start-up, or the display gone inside Xlib, which must not
// be returned to (it would end the process with status 1) and cannot be thrown through.
#pragma once

namespace himur {

// Writes the break report to standard output and ends the process with the break's status,
// at once and with async-signal-safe calls only: the thread that calls it may be anywhere.
[[noreturn]] void EndNowWithBreakReport();

}  // namespace himur
