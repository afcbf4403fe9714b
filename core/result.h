// SPDX-License-Identifier: MIT
// A value, or the reason there is none: what a library function returns when its input can be
// refused, so that no exception crosses a library's interface. Used by the sun's times and the
// local time at a DX station.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace bazvik {

// Why a function gave no value, in words a front end can show as they are.
struct Error {
  std::string message;
};

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}      // NOLINT: a value converts implicitly
  Result(Error error) : error_(std::move(error)) {}  // NOLINT: so does a refusal

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }

  // Empty when ok().
  const std::string& error() const { return error_.message; }

 private:
  std::optional<T> value_;
  Error error_;
};

}  // namespace bazvik
