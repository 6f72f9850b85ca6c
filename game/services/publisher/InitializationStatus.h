#pragma once
// What a service reports when its start-up ends.
#include <string>

enum class InitializationStatus : int { None = 0, Success = 1, Failed = 2, Warning = 3 };

/// "Success", ...; another value as its number.
std::string InitializationStatusName(InitializationStatus status);
