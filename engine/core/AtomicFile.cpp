/*
 * Reads whole files, and replaces files by way of flushed temporary ones. Replacing a single file
 * is a batch of one. A batch goes in two passes, all the writes and then all the renames, so a
 * full disk shows up before a target is touched.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run before another call can change it. It returns false so that
// callers can pass the result straight on.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent; its folder is the current one.
  return parent.empty() ? std::string(".") : parent.string();
}

// The new file keeps the permissions of the one it replaces.
void KeepMode(int fd, const std::string& path) {
  struct stat st {};
  // The mask drops the file type bits. With no old file, the mode from `open` stays: 0666 less the
  // umask.
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
}

// Renames the flushed temporary file over `path`, then flushes the folder so the rename itself
// survives a power cut.
bool Commit(const std::string& temp, const std::string& path, std::string* error) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot rename " + temp + " to " + path);
    ::unlink(temp.c_str());
    return false;
  }
  // The new content is already in place, so a failure to flush the folder is not reported.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string TemporaryNameBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  fs::path p(path);
  // For "a/b.bin" in process 12 with the counter at 0: "a/.b.bin.12-0.tmp". The process id keeps
  // processes apart, the atomic counter threads.
  std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1)) + ".tmp";
  return (p.parent_path() / name).string();
}

namespace {

// Writes and flushes `bytes` to a fresh temporary file beside `path`; removed again on failure.
bool WriteTemporary(const std::string& path, std::string_view bytes, const std::string& temp, std::string* error) {
  // O_EXCL fails on a name that already exists, so a file made by others is neither overwritten
  // nor removed.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  KeepMode(fd, path);
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, data, left);
    // Interrupted by a signal before writing anything: try again. A short write carries on where
    // it ended: 4096 of 10000 bytes leave 5904.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = Fail(error, "cannot write " + temp);
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = Fail(error, "cannot flush " + temp);
  // Closes even after a failure, but then keeps the first error.
  if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close " + temp);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFilesAtomically({{path, bytes}}, error);
}

bool WriteFilesAtomically(const std::vector<std::pair<std::string, std::string_view>>& files, std::string* error) {
  std::vector<std::string> temps;
  for (const auto& [path, bytes] : files) {
    temps.push_back(TemporaryNameBeside(path));
    if (!WriteTemporary(path, bytes, temps.back(), error)) {
      // A failed write leaves no file of its own, so only the earlier ones are removed.
      temps.pop_back();
      for (const std::string& t : temps) ::unlink(t.c_str());
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i)
    if (!Commit(temps[i], files[i].first, error)) {
      // `Commit` has removed the temporary file that failed, so the later ones remain to be
      // cleared; files renamed earlier keep their new content.
      for (size_t j = i + 1; j < files.size(); ++j) ::unlink(temps[j].c_str());
      return false;
    }
  return true;
}

}  // namespace engine
