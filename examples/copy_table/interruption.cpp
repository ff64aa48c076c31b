#include "examples/copy_table/interruption.h"

#include <signal.h>
#include <unistd.h>

namespace interruption {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

constexpr int kSignalStatusBase = 128;

volatile sig_atomic_t noted = 0;

/// Set before any signal is watched, and only read afterwards.
std::string_view farewell;

// A handler may only do what is safe in the middle of anything: note, write and end. The signals
// are blocked while it runs, so that two of them never meet in it.
void Note(int signal) {
  if (noted == 0) {
    noted = signal;
    return;
  }
  // A closed terminal hangs up twice, itself and through its shell, and leaves nobody to wait for
  // the end: a hangup never hurries the program.
  if (signal == SIGHUP) return;
  if (write(STDERR_FILENO, farewell.data(), farewell.size()) < 0) {
    // Nothing is left to tell it to.
  }
  _exit(kSignalStatusBase + noted);
}

}  // namespace

void Watch(std::string_view message) {
  farewell = message;
  struct sigaction action = {};
  action.sa_handler = Note;
  // Standard output and the database's own files are written on as if nothing had come.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kSignals) {
    struct sigaction before = {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
}

int Noted() { return noted; }

int ExitStatus() { return kSignalStatusBase + noted; }

}  // namespace interruption
