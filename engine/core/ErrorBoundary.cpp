/*
 * Turns a caught callback exception into one error line; a null message becomes empty text.
 */
#include "engine/core/ErrorBoundary.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void ReportCallbackFailure(std::string_view where, const char* what) {
  Log::Error("Exception in " + std::string(where) + ": " + (what ? what : ""));
}

}  // namespace engine
