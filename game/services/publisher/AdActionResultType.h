#pragma once
// The result an advertisement request, response, opening or close reports.
#include <string>

enum class AdActionResultType : int { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };

/// "Success", ...; another value as its number.
std::string AdActionResultTypeName(AdActionResultType result);
