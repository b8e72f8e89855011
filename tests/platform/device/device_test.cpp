/*
 * Checks the device services: opening links, the store page, sharing, screen capture, the app
 * version and the data folder. The link opener, share sheet and screen capturer are replaceable
 * handlers that outlast a single test. The fixture therefore installs an opener that only records
 * links in opened_, and takes all handlers out again afterwards. What a call did is read from
 * opened_, from the handlers' own records and from the log.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "support/scratch_folder.h"

namespace device = platform::device;
namespace plog = base::log;

class DeviceServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries left by earlier tests would otherwise satisfy or upset the log checks.
    plog::Clear();
    device::SetUrlOpenerForTests([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The recording opener holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    device::SetUrlOpenerForTests({});
    device::SetShareSheet({});
    device::SetScreenCapturer({});
    device::ResetStoreUrl();
    plog::Clear();
  }

  std::vector<std::string> opened_;
};

TEST_F(DeviceServices, OnlyMailAndWebLinksReachTheOpener) {
  // The scheme is matched without regard to case, and the link is passed on as written: "HTTPS" is
  // still in capitals in opened_.
  const std::vector<std::string> accepted = {
      "mailto:support@example.com?subject=%E3%81%82&body=x",
      "http://example.com/",
      "HTTPS://example.com/page?q=1",
  };
  // Covers foreign schemes, no scheme at all, an empty string, a line break and malformed schemes.
  // "mailtox:me" shows that the scheme is compared whole and not by its beginning.
  const std::vector<std::string> refused = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "intent://scan#Intent;end",
      "sms:+811234",
      "example.com",
      "",
      "-https://x",
      "https://example.com/\nrm",
      "ht tp://x",
      "mailtox:me",
  };
  for (const auto& url : accepted) EXPECT_TRUE(device::OpenURL(url)) << url;
  for (const auto& url : refused) EXPECT_FALSE(device::OpenURL(url)) << url;
  // Equal in content and order, so no refused link got through either.
  EXPECT_EQ(opened_, accepted);
  EXPECT_TRUE(plog::Contains("[OpenURL] Refused a link with the scheme \"javascript\"", plog::Level::Warning));
}

TEST_F(DeviceServices, ARefusedLinkIsLoggedWithTheReasonItWasRefused) {
  // The first three links have an allowed scheme and fail only for a control character: a newline,
  // a carriage return with newline, and 0x7f, which counts as one too.
  const struct {
    const char* url;
    const char* reason;
  } cases[] = {
      {"https://example.com/\nrm", "[OpenURL] Refused a link with a control character"},
      {"mailto:help@example.com\r\nBcc: x", "[OpenURL] Refused a link with a control character"},
      {"http://example.com/\x7f", "[OpenURL] Refused a link with a control character"},
      {"javascript:alert(1)",
       "[OpenURL] Refused a link with the scheme \"javascript\"; only mailto, http and https links open"},
      {"example.com", "[OpenURL] Refused a link without a scheme; only mailto, http and https links open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Cleared for each case, so exactly one entry has to come from this call.
    plog::Clear();
    EXPECT_FALSE(device::OpenURL(c.url));
    ASSERT_EQ(plog::Entries().size(), 1u);
    EXPECT_EQ(plog::Entries()[0].text, c.reason);
    EXPECT_EQ(plog::Entries()[0].level, plog::Level::Warning);
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DeviceServices, TheLogNamesTheSchemeButNeverTheLink) {
  device::OpenURL("mailto:support@example.com?body=code%2012345678-aaaa");
  device::OpenURL("javascript:steal('12345678-bbbb')");
  // One link was accepted and one refused, both containing the digits, so the loop covers what
  // either path logs.
  for (const auto& entry : plog::Entries()) EXPECT_EQ(entry.text.find("12345678"), std::string::npos) << entry.text;
}

TEST_F(DeviceServices, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  ScratchFolder bin;
  const auto record = bin.path() / "arguments.txt";
  WriteText(bin.path() / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                         record.string() + ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                         record.string() + "\"\n");
  std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  // An empty opener brings back the real one, which finds the script because its folder comes
  // first in PATH.
  device::SetUrlOpenerForTests({});

  // A shell would run the $(...), split at the space and the semicolon, strip the quotes and start
  // a pipe.
  const std::string url = "https://example.com/a?b=$(touch pwned);c='d' e|f";
  EXPECT_TRUE(device::OpenURL(url));
  // The script may still be running when OpenURL returns, so wait up to 500 * 10 ms = 5 s for its
  // record.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", oldPath.c_str(), 1);
  // A single line means a single argument, with every special character intact.
  EXPECT_EQ(ReadText(record), url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DeviceServices, TheStorePageOpensTheConfiguredLinkOrOnlyLogs) {
  unsetenv("LEXIQUOR_STORE_URL");
  EXPECT_FALSE(device::OpenStorePage());
  EXPECT_TRUE(plog::Contains("[Store] No store page is set", plog::Level::Info));
  EXPECT_TRUE(opened_.empty());

  setenv("LEXIQUOR_STORE_URL", "https://store.example.com/lexiquor", 1);
  EXPECT_TRUE(device::OpenStorePage());
  // Removed first, so the second link can come only from SetStoreUrl.
  unsetenv("LEXIQUOR_STORE_URL");
  device::SetStoreUrl("https://store.example.com/other");
  EXPECT_TRUE(device::OpenStorePage());
  EXPECT_EQ(opened_,
            (std::vector<std::string>{"https://store.example.com/lexiquor", "https://store.example.com/other"}));
}

TEST_F(DeviceServices, ShareGoesToTheInstalledSheetOrToTheLog) {
  ScratchFolder data;
  const auto saved = data.path() / "ScreenShotSNSResult.png";
  // Without a share sheet, it is the presence of the file that decides between the "saved" entry
  // and the warning. Its content need not be a real image.
  WriteText(saved, "png");
  device::Share("オンライン授業を受けよう！\n#Lexiquor", saved);
  EXPECT_TRUE(plog::Contains("[Share] オンライン授業を受けよう！\n#Lexiquor", plog::Level::Info));
  EXPECT_TRUE(plog::Contains("[Share] 画像を保存しました: " + saved.string(), plog::Level::Info));
  device::Share("text", data.path() / "missing.png");
  EXPECT_TRUE(plog::Contains("[Share] 画像を保存できませんでした: " + (data.path() / "missing.png").string(),
                             plog::Level::Warning));

  std::vector<std::pair<std::string, std::filesystem::path>> shared;
  // With a sheet installed, the text and the path are handed over as given.
  device::SetShareSheet(
      [&](const std::string& text, const std::filesystem::path& image) { shared.emplace_back(text, image); });
  device::Share("text", "/data/shot.png");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].first, "text");
  EXPECT_EQ(shared[0].second, std::filesystem::path("/data/shot.png"));
}

TEST_F(DeviceServices, CaptureReportsWhatTheCapturerDidAndFailsWithoutOne) {
  std::vector<bool> results;
  auto onDone = [&](bool captured) { results.push_back(captured); };
  // Without a capturer the callback still runs, with false. That is the first of the three results
  // below, while the capturer is asked only twice.
  device::CaptureScreen("/data/a.png", onDone);
  EXPECT_TRUE(plog::Contains("No screen capturer is installed", plog::Level::Warning));

  std::vector<std::filesystem::path> asked;
  // The capturer's return value becomes the result: true for good.png, false for bad.png, which
  // also logs a warning naming the file.
  device::SetScreenCapturer([&](const std::filesystem::path& file) {
    asked.push_back(file);
    return file.filename() == "good.png";
  });
  device::CaptureScreen("/data/good.png", onDone);
  device::CaptureScreen("/data/bad.png", onDone);
  EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(asked, (std::vector<std::filesystem::path>{"/data/good.png", "/data/bad.png"}));
  EXPECT_TRUE(plog::Contains("could not be captured to /data/bad.png", plog::Level::Warning));
}

TEST_F(DeviceServices, VersionAndDataFolderComeFromTheBuildAndThePaths) {
  const std::string version = device::AppVersion();
  const auto point = version.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // "1.2" passes. "1.2.3" fails because the part after the first point is "2.3", and "1." fails on
  // an empty part. The npos check comes first because npos + 1 would wrap to 0.
  EXPECT_TRUE(point != std::string::npos && digits(std::string_view(version).substr(0, point)) &&
              digits(std::string_view(version).substr(point + 1)))
      << "a plain decimal: " << version;
  base::paths::SetDataFolder("/tmp/lexiquor-device");
  EXPECT_EQ(device::PersistentDataPath(), std::filesystem::path("/tmp/lexiquor-device"));
  base::paths::ResetDataFolder();
}
