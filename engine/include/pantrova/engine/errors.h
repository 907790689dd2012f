#pragma once
// Engine failures. Inside a computation a range error abandons the whole
// computation (an exception); at the public boundary it becomes a value.
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace pantrova::engine {

enum class ErrorKind { Range, Input };

struct EngineError {
  ErrorKind kind = ErrorKind::Range;
  std::string message;
};

// Thrown inside the engine; never escapes a public operation that returns Result.
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by the JSON readers when the input does not have the operation's shape.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(EngineError error) : state_(std::move(error)) {}  // NOLINT
  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const EngineError& error() const { return std::get<EngineError>(state_); }

 private:
  std::variant<T, EngineError> state_;
};

// Runs a computation and turns the engine's exceptions into a Result.
template <class F>
auto guarded(F&& compute) -> Result<decltype(compute())> {
  try {
    return compute();
  } catch (const RangeError& e) {
    return EngineError{ErrorKind::Range, e.what()};
  } catch (const InputError& e) {
    return EngineError{ErrorKind::Input, e.what()};
  }
}

}  // namespace pantrova::engine
