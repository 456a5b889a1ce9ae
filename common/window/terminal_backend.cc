#include "common/window/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/dos/ending_signals.h"
#include "common/dos/runner.h"
#include "common/dos/system.h"
#include "common/dos/terminal_text.h"
#include "common/dos/temporary_files.h"
#include "common/window/internal.h"
#include "common/window/key_decoder.h"
#include "common/window/screen.h"
#include "common/window/size_notice.h"
#include "common/window/terminal_output.h"

// Last: the terminfo header defines many short macros.
#include <term.h>

namespace win {

namespace {

// Terminal modes switched on at start and off at the end.
constexpr char kModesOn[] =
    "\x1b[?1036h"  // Meta sends ESC
    "\x1b[>4;1m"   // modifyOtherKeys
    "\x1b[>5u";    // kitty keyboard protocol: disambiguate, alternate keys
constexpr char kModesOff[] =
    "\x1b[<u"
    "\x1b[>4;0m"
    "\x1b[?1036l"
    "\x1b[?1006l\x1b[?1000l"
    "\x1b[0m\x1b[?25h";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

// Keys held while the terminal is too small; beyond them the terminal's own input
// queue holds what is typed.
constexpr size_t kMaxHeldKeys = 4096;

// What the signal handlers need; only async-signal-safe use from there.
struct TtyState {
  int fd = -1;
  volatile sig_atomic_t raw = 0;
  struct termios original {};
  // Composed in advance, so that LeaveRaw has nothing to build inside a signal handler.
  char teardown[512] = {};
  size_t teardown_len = 0;
  int wake[2] = {-1, -1};  // self-pipe: 'w' resize, 'c' continued after a stop
};
TtyState g_tty;

class TerminalBackend;
// The live terminal backend, for its kit to find it (AttachTerminal) and for the end
// at exit; never used by the signal handlers.
TerminalBackend* g_live = nullptr;
bool g_exit_hook = false;

void EndAtExit();

// Carries on after a short write or an interrupted one; on another error the rest is dropped,
// since there is nowhere to report it.
void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// The raw test makes a second call do nothing. The teardown bytes go first, and TCSADRAIN lets
// them reach the terminal before the original settings return.
void LeaveRaw() {
  if (!g_tty.raw) return;
  WriteAll(g_tty.fd, g_tty.teardown, g_tty.teardown_len);
  tcsetattr(g_tty.fd, TCSADRAIN, &g_tty.original);
  g_tty.raw = 0;
}

void OnEndSignal(int sig) {
  LeaveRaw();
  dos::RemoveTemporaryFiles();  // of a write the signal cuts short
  // With the default action back, the raised signal ends the program as that signal would, so a
  // parent sees the true cause. It stays blocked until this handler returns.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) {
  // The handler may run between a failed call and the test of its errno, so the write here must
  // not leave its own value behind.
  int saved = errno;
  char c = 'w';
  if (g_tty.wake[1] >= 0) (void)!::write(g_tty.wake[1], &c, 1);
  errno = saved;
}

void OnStop(int) {
  int saved = errno;
  LeaveRaw();
  // The raised signal is blocked while this handler runs; the program stops as it returns, with
  // the terminal already given back.
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  errno = saved;
}

void OnContinue(int) {
  int saved = errno;
  // OnStop put the default action in place, so the next stop needs its handler again. Raw mode is
  // not re-entered here but in ReadInput, since EnterRaw allocates strings.
  signal(SIGTSTP, OnStop);
  char c = 'c';
  if (g_tty.wake[1] >= 0) (void)!::write(g_tty.wake[1], &c, 1);
  errno = saved;
}


// The first variable that is set and not empty decides alone: LC_ALL=C gives false even when LANG
// is en_US.UTF-8.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
  }
  return false;
}

// On failure, or when a dimension is reported as 0, the outputs stay untouched, so a caller that
// passes its current size keeps it.
bool QuerySize(int fd, int* rows, int* cols) {
  struct winsize ws {};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  *rows = ws.ws_row;
  *cols = ws.ws_col;
  return true;
}

std::string Capability(const char* name, const char* fallback) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr has two failure values: null for an absent capability and -1 for a name that is not a
  // string capability.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return fallback;
  return s;
}

class TerminalBackend : public Backend {
 public:
  // Needs g_tty.fd and g_tty.original filled in beforehand. The teardown bytes are ready before
  // the handlers are installed, and the handlers are in place before raw mode starts.
  TerminalBackend(int fd, int rows, int cols, ColourMode mode, bool utf8, int esc_delay)
      : fd_(fd),
        rows_(rows),
        cols_(cols),
        term_rows_(rows),
        term_cols_(cols),
        encoder_(mode, utf8),
        decoder_(utf8),
        esc_delay_(esc_delay) {
    enter_ = Capability("smcup", "\x1b[?1049h");
    leave_ = Capability("rmcup", "\x1b[?1049l");
    std::string teardown = std::string(kModesOff) + leave_;
    g_tty.teardown_len = std::min(teardown.size(), sizeof g_tty.teardown);
    std::memcpy(g_tty.teardown, teardown.data(), g_tty.teardown_len);
    InstallSignals();
    EnterRaw();
    g_live = this;
    // A registration with atexit cannot be taken back, so it is made once even when backends are
    // opened one after another; EndAtExit looks at whichever is live then.
    if (!g_exit_hook) {
      g_exit_hook = true;
      std::atexit(EndAtExit);
    }
  }

  ~TerminalBackend() override {
    // Cleared first, so that EndAtExit cannot reach an object being destroyed.
    g_live = nullptr;
    if (g_tty.raw) {
      // Draining has to come before LeaveRaw: in the original mode late bytes could be echoed or
      // left waiting for a line end.
      Drain();
      LeaveRaw();
    }
    tcflush(fd_, TCIFLUSH);
    // The handlers go before the pipe is closed, or a late resize would write to a closed or
    // reused descriptor.
    RestoreSignals();
    if (g_tty.wake[0] >= 0) ::close(g_tty.wake[0]);
    if (g_tty.wake[1] >= 0) ::close(g_tty.wake[1]);
    g_tty.wake[0] = g_tty.wake[1] = -1;
    ::close(fd_);
    // Marks the terminal as free; OpenTerminalBackend refuses while this is 0 or more.
    g_tty.fd = -1;
  }

  int rows() const override { return rows_; }
  int cols() const override { return cols_; }

  // While the terminal is too small, the notice stays and the screen's frames are
  // not shown; the kit redraws it whole once the terminal is large enough again.
  void DrawCells(int row, int col, const Cell* cells, int count) override {
    if (TooSmall() || row >= term_rows_ || col >= term_cols_) return;
    count = std::min(count, term_cols_ - col);
    encoder_.Cells(row, col, cells, count, &out_);
  }

  void SetCaret(int row, int col, bool visible) override {
    if (TooSmall()) return;
    bool inside = row < term_rows_ && col < term_cols_;
    encoder_.Caret(row, col, visible && inside, &out_);
  }

  // DrawCells and SetCaret merely append to out_; their bytes reach the terminal here, in one
  // batch.
  void EndFrame() override {
    WriteAll(fd_, out_.data(), out_.size());
    out_.clear();
  }

  void Invalidate() override {
    // If the query fails, the last known size stays in force. After the clear the encoder knows
    // nothing of the terminal, so the coming redraw states every position and colour anew.
    QuerySize(fd_, &term_rows_, &term_cols_);
    encoder_.ClearScreen(&out_);
    if (TooSmall()) DrawSizeNotice();
    EndFrame();
  }

  // Returns a key, a resize, or an empty event when timeout_ms runs out; a negative timeout waits
  // without limit. Each round hands out keys already decoded before it polls, because one read may
  // have brought several.
  InputEvent ReadInput(int timeout_ms) override {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
      // While the notice is up, decoded keys move to held_. Afterwards held_ is emptied before the
      // decoder is asked, which keeps the order of typing.
      if (TooSmall()) {
        while (auto k = decoder_.Next()) Hold(*k);
      } else if (!held_.empty()) {
        DecodedKey k = held_.front();
        held_.pop_front();
        return Key(k);
      } else if (auto k = decoder_.Next()) {
        return Key(*k);
      }
      int wait = -1;
      // An unfinished sequence, such as a lone ESC that may begin an Alt key, gets its own short
      // wait in place of the caller's timeout, even when that is 0.
      if (decoder_.HasPartial()) {
        wait = esc_delay_;
      } else if (timeout_ms >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        wait = left > 0 ? static_cast<int>(left) : 0;
      }
      // With the held keys full, the terminal is only watched for a hang-up (poll
      // reports that unasked).
      bool take_input = !TooSmall() || held_.size() < kMaxHeldKeys;
      // If the pipe could not be made, its descriptor is -1, which poll ignores.
      struct pollfd fds[2] = {{fd_, static_cast<short>(take_input ? POLLIN : 0), 0},
                              {g_tty.wake[0], POLLIN, 0}};
      int r = poll(fds, 2, wait);
      if (r < 0) {
        // A handler may have run; the byte it wrote is found by the next poll.
        if (errno == EINTR) continue;
        return InputEvent{};
      }
      if (r == 0) {
        if (decoder_.HasPartial()) {
          // Nothing followed within the delay, so the decoder settles for what it has. If that
          // yields no key to return, the loop goes round and the caller's deadline counts again.
          if (auto k = decoder_.Flush()) {
            if (!TooSmall()) return Key(*k);
            Hold(*k);
          }
          continue;
        }
        return InputEvent{};
      }
      if (fds[1].revents & POLLIN) {
        // One read takes up to 64 wake bytes, so a burst of resizes becomes a single event.
        char buf[64];
        ssize_t n = ::read(g_tty.wake[0], buf, sizeof buf);
        bool continued = false;
        for (ssize_t i = 0; i < n; ++i) continued |= buf[i] == 'c';
        // OnStop gave the terminal back, so its modes must be set again. The resize event that
        // follows serves here too: it tells the kit to redraw.
        if (continued) EnterRaw();
        QuerySize(fd_, &term_rows_, &term_cols_);
        InputEvent ev;
        ev.kind = InputEvent::Kind::kResize;
        return ev;
      }
      // A hang-up or error also leads to the read, whose result of 0 or less shows that the
      // terminal is gone.
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[256];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {  // the terminal is gone
          // Raw mode ends first, so that the exit path finds raw at 0 and does not try to drain a
          // dead terminal.
          LeaveRaw();
          ProgramEnd end;
          end.status = 1;
          end.at_once = true;
          if (owner_) EndProgram(*owner_, end);
          internal::DefaultEnd(end);
        }
        decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)));
      }
    }
  }

  void Suspend() override {
    // Cells still waiting in out_ must go out before the teardown bytes, or they would land on the
    // terminal of whoever has it next.
    EndFrame();
    LeaveRaw();
  }

  void Resume() override { EnterRaw(); }

  void SetMouseEnabled(bool on) override {
    // Remembered so that EnterRaw can switch the mouse on again after a Suspend or a stop, both of
    // which turn it off.
    mouse_ = on;
    const char* s = on ? kMouseOn : kMouseOff;
    WriteAll(fd_, s, std::strlen(s));
  }

  void Bell() override { WriteAll(fd_, "\a", 1); }

  Kit* owner() const { return owner_; }
  void set_owner(Kit* owner) { owner_ = owner; }

 private:
  // Measured against the size at start, which stays fixed; the term_ pair follows the terminal.
  bool TooSmall() const { return term_rows_ < rows_ || term_cols_ < cols_; }

  // A key typed while the notice is up waits until the screen is back; a mouse click
  // is dropped, since it pointed at the notice and not at the screen.
  void Hold(const DecodedKey& k) {
    // Mouse events carry a row of 0 or more.
    if (k.mouse_row >= 0) return;
    held_.push_back(k);
  }

  // On a cleared terminal: the notice in plain text, no caret.
  void DrawSizeNotice() {
    for (const NoticeLine& line : SizeNotice(term_rows_, term_cols_, rows_, cols_)) {
      std::vector<Cell> cells;
      for (char c : line.text) cells.push_back({static_cast<std::uint8_t>(c), 0x07});
      encoder_.Cells(line.row, line.col, cells.data(), static_cast<int>(cells.size()), &out_);
    }
    encoder_.Caret(0, 0, false, &out_);
  }

  static InputEvent Key(const DecodedKey& k) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::kKey;
    ev.key = k.key;
    ev.mouse_row = k.mouse_row;
    ev.mouse_col = k.mouse_col;
    return ev;
  }

  void EnterRaw() {
    // Starting from the saved settings keeps whatever is not changed below, such as the line
    // speed.
    struct termios raw = g_tty.original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // Without ISIG, Ctrl+C arrives as a byte to decode and raises no signal; without ICANON, bytes
    // come before Enter is pressed.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read returns as soon as one byte is there; waiting with a limit is left to poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSADRAIN, &raw);
    std::string s = enter_ + kModesOn;
    if (mouse_) s += kMouseOn;
    WriteAll(fd_, s.data(), s.size());
    g_tty.raw = 1;
    // The switch to the alternate screen, or another program's output, makes the remembered cursor
    // and attribute worthless.
    encoder_.Reset();
  }

  // Reads and drops what the terminal still sends (late key or mouse bytes).
  void Drain() {
    // Mouse reports are stopped first, or new ones would keep coming. Five rounds of at most 10 ms
    // and 256 bytes bound the delay to about 50 ms.
    std::string off = kMouseOff;
    WriteAll(fd_, off.data(), off.size());
    for (int i = 0; i < 5; ++i) {
      struct pollfd p = {fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) break;
      char buf[256];
      if (::read(fd_, buf, sizeof buf) <= 0) break;
    }
  }

  void InstallSignals() {
    if (pipe(g_tty.wake) == 0) {
      for (int fd : g_tty.wake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnEndSignal;
    // Every signal that would end the program gives the terminal back first.
    const dos::SignalList& ending = dos::EndingSignals();
    for (int i = 0; i < ending.count; ++i) sigaction(ending.signals[i], &sa, &saved_[i]);
    sa.sa_handler = OnResize;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &saved_winch_);
    sa.sa_handler = OnStop;
    sigaction(SIGTSTP, &sa, &saved_tstp_);
    sa.sa_handler = OnContinue;
    sigaction(SIGCONT, &sa, &saved_cont_);
  }

  void RestoreSignals() {
    const dos::SignalList& ending = dos::EndingSignals();
    for (int i = 0; i < ending.count; ++i) sigaction(ending.signals[i], &saved_[i], nullptr);
    sigaction(SIGWINCH, &saved_winch_, nullptr);
    sigaction(SIGTSTP, &saved_tstp_, nullptr);
    sigaction(SIGCONT, &saved_cont_, nullptr);
  }

  int fd_;
  int rows_, cols_;
  int term_rows_, term_cols_;
  TerminalEncoder encoder_;
  KeyDecoder decoder_;
  std::deque<DecodedKey> held_;  // typed while the terminal was too small
  int esc_delay_;
  Kit* owner_ = nullptr;  // the kit that shows its screen here
  bool mouse_ = false;
  std::string out_;
  std::string enter_, leave_;
  struct sigaction saved_[std::size(dos::SignalList{}.signals)] {};
  struct sigaction saved_winch_ {}, saved_tstp_ {}, saved_cont_ {};
};

// A program that exits without ending the screen of the live terminal's kit: it is
// ended here, so that the terminal is left as it was.
void EndAtExit() {
  if (g_live && g_live->owner()) EndScreen(*g_live->owner());
}

}  // namespace

namespace internal {
void AttachTerminal(Backend& backend, Kit* owner) {
  // A kit may run on another kind of backend; the comparison then fails and nothing is attached.
  if (g_live && static_cast<Backend*>(g_live) == &backend) g_live->set_owner(owner);
}
}  // namespace internal

veldo::Result<std::unique_ptr<Backend>> OpenTerminalBackend(const TerminalOptions& options) {
  auto fail = [](std::string message) { return veldo::Outcome::Failure(std::move(message)); };
  if (g_tty.fd >= 0) return fail("The terminal is already in use by this program.");
  // The terminal's type is asked before anything goes to the terminal.
  const char* term = std::getenv("TERM");
  if (!term || !*term) return fail("TERM is not set: set TERM to the name of your terminal.");
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail("No terminal: /dev/tty cannot be opened (" + std::string(std::strerror(errno)) + ").");
  int err = 0;
  if (setupterm(term, fd, &err) != 0) {
    ::close(fd);
    return fail(std::string("Unknown terminal type \"") + term + "\": set TERM to the name of your terminal.");
  }
  // The screen is drawn by placing the cursor: a terminal that cannot (TERM=dumb, a
  // printing terminal) cannot show it.
  if (Capability("cup", "").empty()) {
    ::close(fd);
    return fail("TERM=" + dos::TextForStream(stderr, term) +
                " names a terminal that cannot place the cursor: set TERM to the name of a "
                "screen terminal (as xterm-256color).");
  }
  int rows = 0, cols = 0;
  if (!QuerySize(fd, &rows, &cols)) {
    rows = tigetnum(const_cast<char*>("lines"));
    cols = tigetnum(const_cast<char*>("cols"));
  }
  if (rows < options.min_rows || cols < options.min_cols) {
    ::close(fd);
    return fail("The screen needs at least " + std::to_string(options.min_cols) + " columns and " +
                std::to_string(options.min_rows) + " rows; this terminal has " +
                std::to_string(std::max(cols, 0)) + " columns and " +
                std::to_string(std::max(rows, 0)) + " rows.");
  }
  struct termios original {};
  if (tcgetattr(fd, &original) != 0) {
    ::close(fd);
    return fail("The terminal's settings cannot be read.");
  }
  int colours = tigetnum(const_cast<char*>("colors"));
  ColourMode mode = colours >= 16  ? ColourMode::kColour16
                    : colours >= 8 ? ColourMode::kColour8
                                   : ColourMode::kMonochrome;
  if (options.force_monochrome) mode = ColourMode::kMonochrome;
  int esc_delay = options.esc_delay_ms;
  if (esc_delay < 0) {
    esc_delay = 25;
    if (const char* v = std::getenv("ESCDELAY"); v && *v) {
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      if (end && *end == '\0' && n >= 0 && n <= 10000) esc_delay = static_cast<int>(n);
    }
  }
  g_tty.fd = fd;
  g_tty.original = original;
  return std::unique_ptr<Backend>(
      std::make_unique<TerminalBackend>(fd, rows, cols, mode, LocaleIsUtf8(), esc_delay));
}

void StartTerminalScreen(Kit& kit, const TerminalOptions& options) {
  veldo::Result<std::unique_ptr<Backend>> backend = OpenTerminalBackend(options);
  if (!backend) {
    EndScreen(kit);
    ProgramEnd end;
    end.text = backend.message() + "\n";
    end.status = 1;
    EndProgram(kit, end);
  }
  StartScreen(kit, std::move(*backend));
}

}  // namespace win
