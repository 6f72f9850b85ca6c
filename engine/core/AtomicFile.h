#pragma once
// Replacing files whole. Every file the engine and the tools write (scenes, generated meshes,
// screenshots) goes through here: the new content is written to a temporary file beside the
// target, flushed to the disk, then renamed over the target. A write that fails (full disk,
// no permission) or a process killed half-way leaves the old file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Replaces `path` with `bytes`. False with the reason in `error` (nothing changed then).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Replaces several files that belong together (a .gltf and its .bin): every one is written and
/// flushed to its temporary file first, and only when all are written are they renamed, in the
/// order given. False with nothing changed when any of them cannot be written.
bool WriteFilesAtomically(const std::vector<std::pair<std::string, std::string_view>>& files,
                          std::string* error = nullptr);

/// The whole content of a file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// A fresh name for a temporary file beside `path` (same folder, so the rename stays on one
/// file system), starting with a dot and ending ".tmp".
std::string TemporaryNameBeside(const std::string& path);

}  // namespace engine
