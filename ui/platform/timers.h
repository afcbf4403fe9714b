// Timers: SetTimer starts a timer of a dialog window whose ticks arrive as WM_TIMER with the
// timer's identifier; KillTimer stops it. The main window's 200 ms tick runs on these.
#pragma once

class QWidget;

// Starts (or restarts) timer `id` of `window` with a period of `periodMs` milliseconds. Gives
// `id`, or 0 when the timer cannot be started (no window, a period of 0 or less).
int SetTimer(QWidget* window, int id, int periodMs);
// Stops timer `id` of `window`. False when there was no such timer.
bool KillTimer(QWidget* window, int id);
