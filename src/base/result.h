// The one way a function says it failed: a Status when it only does something, a Result<T> when
// it also gives something back. The message is for a person: it says what failed and why, naming
// the file, port or value concerned.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace veltrix {

struct Status {
  // A Status nobody set is a failure: a path that forgets to say "done" cannot pass for success.
  bool ok = false;
  std::string message;  // why it failed; empty on success (or a note worth showing)
  explicit operator bool() const { return ok; }

  static Status done() { return {true, {}}; }
  static Status failed(std::string why) { return {false, std::move(why)}; }
};

// A value, or the message saying why there is none.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts, as a return does
  // Only a failed Status makes a failed Result; a "done" Status without a value is a fault.
  Result(Status failure) : message_(std::move(failure.message)) {  // NOLINT
    if (failure.ok) throw std::logic_error("Result made from a successful Status without a value");
  }
  static Result failed(std::string why) { return Result(Status::failed(std::move(why))); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }
  Status status() const { return ok() ? Status::done() : Status::failed(message_); }

  T& value() & { return checked(); }
  const T& value() const& { return const_cast<Result*>(this)->checked(); }
  T&& value() && { return std::move(checked()); }
  T* operator->() { return &checked(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return checked(); }
  const T& operator*() const& { return value(); }

 private:
  T& checked() {
    if (!value_) throw std::logic_error("Result has no value: " + message_);
    return *value_;
  }
  std::optional<T> value_;
  std::string message_;
};

}  // namespace veltrix
