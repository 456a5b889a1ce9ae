#pragma once

// The one way readers and writers report: success, or the message to show the user.
// It sits at the bottom layer so that every layer above speaks the same type; the
// platform calls themselves answer as the host's calls do (a flag or an optional)
// because they have no message of their own.

#include <optional>
#include <string>
#include <utility>

namespace veldo {

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // success
  static Outcome Ok() { return Outcome(); }
  // A failure; its message may be empty when the caller reports nothing.
  static Outcome Failure(std::string message) {
    Outcome outcome;
    outcome.failed_ = true;
    outcome.message_ = std::move(message);
    return outcome;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts
  Result(Outcome failure) : failure_(std::move(failure)) {
    if (failure_.ok()) failure_ = Outcome::Failure("");
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  const std::string& message() const { return failure_.message(); }
  const Outcome& outcome() const { return failure_; }

 private:
  std::optional<T> value_;
  Outcome failure_;
};

}  // namespace veldo
