#include "examples/copy_table/interruption.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace interruption {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

constexpr int kSignalStatusBase = 128;

/// How close together the signals of one request come: timeout(1) sends its signal to the program
/// and then to its own process group within a fraction of a millisecond, `kill` to a group and to
/// one of its members does alike, and a terminal's Ctrl+C reaches the program and a timeout that
/// passes it on at once. A person's second Ctrl+C comes far later than this.
constexpr int64_t kAtOnceNanoseconds = 50'000'000;

volatile sig_atomic_t noted = 0;

/// Set before any signal is watched, and only read afterwards.
std::string_view farewell;

/// Who sent the first signal, and when. Only the handler reads and writes them, and it never runs
/// twice at a time.
struct Sender {
  pid_t process = 0;  ///< 0 for the kernel, as for a terminal's Ctrl+C
  int code = 0;       ///< si_code: sent by a process, by the kernel, queued
};
Sender firstSender;
int64_t firstNanoseconds = 0;

int64_t Now() {
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

Sender SenderOf(const siginfo_t& info) {
  // Only a process that sent the signal is named in it; the kernel is a sender of its own.
  const bool fromProcess = info.si_code == SI_USER || info.si_code == SI_QUEUE;
  return {fromProcess ? info.si_pid : 0, info.si_code};
}

// A handler may only do what is safe in the middle of anything: note, read the clock, write and
// end. The signals are blocked while it runs, so that two of them never meet in it.
void Note(int signal, siginfo_t* info, void* /*context*/) {
  const Sender sender = SenderOf(*info);
  const int64_t now = Now();
  if (noted == 0) {
    noted = signal;
    firstSender = sender;
    firstNanoseconds = now;
    return;
  }
  // A closed terminal hangs up twice, itself and through its shell, and leaves nobody to wait for
  // the end: a hangup never hurries the program.
  if (signal == SIGHUP) return;
  // What comes at once is one request: one sender's signals, as timeout sends one to the program
  // and one to its group, and the same signal again, as timeout passes on a terminal's Ctrl+C that
  // the program had itself.
  const bool sameSender = sender.process == firstSender.process && sender.code == firstSender.code;
  if ((sameSender || signal == noted) && now - firstNanoseconds < kAtOnceNanoseconds) return;
  if (write(STDERR_FILENO, farewell.data(), farewell.size()) < 0) {
    // Nothing is left to tell it to.
  }
  _exit(kSignalStatusBase + noted);
}

}  // namespace

void Watch(std::string_view message) {
  farewell = message;
  struct sigaction action = {};
  action.sa_sigaction = Note;
  // Standard output and the database's own files are written on as if nothing had come.
  action.sa_flags = SA_RESTART | SA_SIGINFO;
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
