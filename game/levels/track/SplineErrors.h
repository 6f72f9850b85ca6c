#pragma once
// The error kinds of the spline package. A rejected call changes nothing: every check runs
// before the first change.
#include <stdexcept>
#include <string>

/// A required argument was none; `paramName` names it.
class ArgumentMissingError : public std::invalid_argument {
 public:
  explicit ArgumentMissingError(std::string paramName)
      : std::invalid_argument("Missing argument: " + paramName), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

/// An argument outside its allowed range (mesh-bending intervals).
class ArgumentOutOfRangeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// Invalid arguments are `std::invalid_argument`; general errors (insertion at index 0, removal
/// below two nodes, a sample walk that finds nothing) are `std::runtime_error`.
