#pragma once
// Process timers: a timer remembers when it was started (or restarted) and tells the CPU time of the
// process and the wall time elapsed since then, both in milliseconds. The wall time is read from the
// collections library's clock, so a test's manual clock drives it. Safe from any thread.
#include <cstdint>

// An identifier no timer has.
constexpr unsigned int QexNoTimer = 0xFFFFFFFFu;

// With -1 (or any id that names no timer), starts a new timer and gives its id; with a timer's id,
// restarts that timer and gives the id back.
unsigned int QexResetTimes(int iTimer);
// 0 with the times of the timer; -1, times unchanged, for an id that names no timer.
int QexGetTimes(unsigned int iTimer, std::int64_t& oCpuMs, std::int64_t& oElapsedMs);
// Forgets the timer (nothing for an unknown id).
void QexReleaseTimes(unsigned int iTimer);
