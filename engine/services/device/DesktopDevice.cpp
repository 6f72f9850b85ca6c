/*
 * Opens web addresses by starting xdg-open as a child process, and judges the network from the
 * local interfaces. OpenURL passes the text through IsOpenableUrl before anything is started. A
 * detached thread then waits for the child, so the caller does not.
 */
#include "engine/services/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
// The prefix must be given in lower case, since only the characters of s are lowered.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool DesktopDevice::IsOpenableUrl(const std::string& url) {
  const bool http = StartsWithNoCase(url, "http://"), https = StartsWithNoCase(url, "https://");
  if (!http && !https) return false;
  if (url.size() <= (https ? 8u : 7u)) return false;
  // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, do not turn negative and fail the
  // blank test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

void DesktopDevice::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("Device: refused to open '" + url + "': only http and https addresses are opened");
    return;
  }
  std::string program = "xdg-open";
  // argv takes pointers to writable characters, hence the copies.
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); rc != 0) {
    Log::Error("Device: cannot start the desktop's URL opener (xdg-open) for " + url);
    return;
  }
  // The opener returns at once or after the browser took the address; reap it off the main
  // thread so it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

bool DesktopDevice::IsInternetReachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request try
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

}  // namespace engine
