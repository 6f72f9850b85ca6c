#pragma once
// Replacing files whole. Every file the engine and the tools write (scenes, generated meshes,
// screenshots) goes through here: the new content is written to a temporary file beside the
// target, flushed to the disk, then renamed over the target. A write that fails (full disk,
// no permission) or a process killed half-way leaves the old file as it was.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `path` with `bytes`. False with the reason in `error` (nothing changed then).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// The same for writers that need a file name (image and mesh exporters): `write(temp)` writes
/// the temporary file and says whether it succeeded; it is then flushed and renamed over
/// `path`. On any failure the temporary file is removed.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                           std::string* error = nullptr);

/// The whole content of a file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// A fresh name for a temporary file beside `path` (same folder, so the rename stays on one
/// file system), starting with a dot and ending ".tmp".
std::string TemporaryNameBeside(const std::string& path);

}  // namespace engine
