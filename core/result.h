// SPDX-License-Identifier: MIT
// The one way a step of ours that can fail says how it ended: a value, or an error with its
// message for the user (and, where it matters, the place in a text or the exit status it
// decides). Every library returns it across its interface; nothing of ours throws.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace bazvik {

struct Error {
  std::string message;  // in words for the user, without a trailing full stop or line end
  int line = 0;         // line of the text the error is about, counting from 1; 0: none
  int column = 0;       // column on that line, counting from 1; 0: none
  int status = 0;       // the exit status (core/exit_status.h) it ends with; 0: the caller decides

  // "line 12, column 5: <message>" for an error at a place, otherwise the message alone.
  std::string Text() const {
    if (line == 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
  }
};

// A value of T, or the Error that kept the step from making one.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The error; only when !ok().
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// The result of a step that makes nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT: implicit, as for a value

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

// Done: the Result<void> of a step that went well.
inline Result<void> Done() {
  return {};
}

}  // namespace bazvik
