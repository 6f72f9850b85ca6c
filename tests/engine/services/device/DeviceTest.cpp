#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/device/DesktopDevice.h"
#include "engine/services/device/Device.h"
#include "engine/services/device/DeviceStandIn.h"

using namespace engine;

namespace {

TEST(Device, TheStandInRecordsAddressesWithoutOpeningThemAndScriptsTheNetwork) {
  Device::Install(nullptr);
  auto* standIn = dynamic_cast<DeviceStandIn*>(&Device::Get());
  ASSERT_NE(standIn, nullptr) << "nothing is opened unless the game installs the desktop's device";
  LogCapture logs;
  Device::Get().OpenURL("https://example.com/privacy");
  EXPECT_EQ(standIn->openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_EQ(logs.Count("recorded, not opened"), 1);
  EXPECT_TRUE(Device::Get().IsInternetReachable());
  standIn->SetInternetReachable(false);
  EXPECT_FALSE(Device::Get().IsInternetReachable());
  auto old = Device::Install(std::make_unique<DesktopDevice>());
  EXPECT_EQ(old.get(), standIn);
  Device::Install(nullptr);
}

TEST(Device, TheDesktopOpensOnlyWebAddressesThatCannotPassForOptions) {
  struct Row {
    const char* url;
    bool opens;
  };
  // The scheme is matched in either case, needs something after it, and a space or line break in
  // the rest refuses the address.
  const Row rows[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://example.com/a?b=c&d=%20", true},
      {"https://", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm", false},
      {"example.com", false},
  };
  for (const Row& row : rows) EXPECT_EQ(DesktopDevice::IsOpenableUrl(row.url), row.opens) << row.url;
  LogCapture logs;
  DesktopDevice().OpenURL("file:///etc/passwd");
  EXPECT_EQ(logs.Count("refused to open 'file:///etc/passwd'"), 1);
}

}  // namespace
