#include "common/dos/background_close.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace dos {

namespace {

class Closer {
 public:
  ~Closer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (int fd : queue_) ::close(fd);
  }

  void Hand(int fd) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!worker_.joinable() && !StartLocked()) {
      lock.unlock();
      ::close(fd);  // no thread to be had: closed here and now
      return;
    }
    queue_.push_back(fd);
    lock.unlock();
    wake_.notify_all();
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  }

 private:
  bool StartLocked() {
    try {
      worker_ = std::thread([this] { Run(); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      const int fd = queue_.front();
      queue_.pop_front();
      ++busy_;
      lock.unlock();
      ::close(fd);
      lock.lock();
      --busy_;
      if (queue_.empty() && busy_ == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<int> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

Closer& TheCloser() {
  static Closer closer;
  return closer;
}

}  // namespace

void CloseInBackground(int fd) {
  if (fd >= 0) TheCloser().Hand(fd);
}

void FinishBackgroundCloses() { TheCloser().Finish(); }

}  // namespace dos
