// Signals while a program owns the terminal, and the last-resort restoring of the terminal.
//
// Ctrl-C is the PC's Ctrl-Break here: the terminal turns it into SIGINT, which only sets the
// break flag; the DOS runtime notices the flag where DOS noticed Ctrl-Break (its break polls)
// and ends the program through its normal tear-down. SIGTERM and SIGHUP ask for the same end
// and are reported by TerminationSignal. Ctrl-C and the hangup that the program was started
// with ignored (nohup, a background job of a script) stay ignored.
//
// A program that never comes to a break poll must still be leavable: a third Ctrl-C while
// the first is still unnoticed, a second SIGTERM or SIGHUP, or two seconds after the first
// one without the program having ended, restore the terminal from inside the signal handler
// and end the process at once (exit status 128 + the signal number). Crashes (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) restore the terminal the same way before the default
// action, so no way out leaves colours, a hidden cursor or mouse reporting behind.
//
// Everything done inside a handler is async-signal-safe: flags, write(2) of a prepared reset
// string, tcsetattr(3) with the terminal settings saved before the program took the terminal.
#pragma once

#include <string>

namespace qv::host::present {

// Installs the handlers and remembers [reset_sequence] (written to stdout by an emergency
// restore) and the current settings of the terminal on stdin (restored with it).
void InstallTerminalSignals(const std::string& reset_sequence);
// Puts the previous handlers back; nothing is restored on a signal after this.
void RemoveTerminalSignals();
// The emergency restore, safe anywhere (also from atexit and terminate handlers).
void EmergencyRestoreTerminal();

// While the screen is drawn, what the program writes to stderr would land in the middle of
// it: it is kept in a temporary file instead and written to the real stderr when the
// terminal is given back (by ReleaseStderr, or by an emergency restore).
void CaptureStderr();
void ReleaseStderr();

// Ctrl-C (or a termination signal) came and the program has not dealt with it yet.
bool BreakRequested();
void ClearBreakRequest();
// SIGTERM or SIGHUP, when one came; else 0.
int TerminationSignal();
// The exit status of a program ended by the signal that came: 128 + its number (SIGINT for
// Ctrl-C).
int BreakExitStatus();
// Set by SIGWINCH; true once per change of size.
bool TakeResize();

}  // namespace qv::host::present
