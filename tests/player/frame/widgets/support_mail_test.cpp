/*
 * Follows the support mail from its settings to the link that gets opened. BindSupportMail gives a
 * button a mailer, and a press or OpenInfo builds a percent-encoded mailto link that the fixture
 * records in opened_. The customer code in the body comes from the saved ORIGINAL_UUID, or is
 * created and saved at first use. The settings tests cover the step before: environment values
 * replace the defaults unless they are empty or, for the address, refused by IsPlainMailAddress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frame/widgets/open_mailer.h"
#include "frame/widgets/widget_settings.h"
#include "platform/device/device.h"
#include "platform/save/save_file.h"
#include "support/game_fixture.h"

namespace {

constexpr char kCode[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

// A scene with one support-mail button and no login object; the links opened are recorded.
class SupportMailTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WidgetSettings settings;
    settings.supportMailAddress = "help@lexiquor.test";
    // Replaces the settings for the whole process, so TearDown has to put the environment's back.
    WidgetSettings::Use(settings);
    platform::device::SetUrlOpenerForTests([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    button_ = ui::CreateUiObject("Mail", ui::CreateCanvas("Canvas"));
    ui::RectOf(button_)->Place({0.5f, 0.5f}, {400, 120});
    button_->AddComponent<ui::Image>();
    button_->AddComponent<ui::Button>();
  }
  void TearDown() override {
    // The opener holds this fixture's address and must go before the fixture does.
    platform::device::SetUrlOpenerForTests(nullptr);
    WidgetSettings::ResetToEnvironment();
    GameFixture::TearDown();
  }

  engine::Ref<engine::GameObject> button_;
  std::vector<std::string> opened_;
};

using SupportMail = SupportMailTest;

}  // namespace

TEST_F(SupportMail, OpensTheExactMailtoLinkWithTheCustomerCodeAndVersion) {
  platform::save::SaveString("ORIGINAL_UUID", kCode);
  BindSupportMail(button_, "お問い合わせ A&B");
  ASSERT_TRUE(ui::driver::Press("Canvas/Mail"));
  // The link is compared whole. In the subject the space becomes %20 and the "&" of "A&B" becomes
  // %26; left bare, that "&" would end the subject and start another field. Line breaks in the
  // body are %0A.
  const std::string expected =
      std::string("mailto:help@lexiquor.test?subject=%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%20A%26B") +
      "&body="
      "%0A%0A---------%E4%BB%A5%E4%B8%8B%E3%81%AB%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%E6%"
      "83%85%E5%A0%B1%E3%82%92%E3%81%94%E8%A8%98%E5%85%A5%E3%81%8F%E3%81%A0%E3%81%95%E3%81%84---------%0A%0"
      "A%E3%81%8A%E5%90%8D%E5%89%8D%E3%80%80%E3%80%80%E3%80%80%E3%80%80%3A%20%0A%E3%83%A1%E3%83%83%E3%82%BB"
      "%E3%83%BC%E3%82%B8%E3%80%80%E3%80%80%3A%20%0A%E3%81%94%E5%88%A9%E7%94%A8OS%20%20%20%20%20%3A%20Andro"
      "id%0A%E3%81%8A%E5%AE%A2%E6%A7%98%E3%82%B3%E3%83%BC%E3%83%89%E3%80%80%3A%200f8fad5b-d9cb-469f-a165-70"
      "867728950e%0A%0AVersion%20%20%20%20%3A%20" +
      platform::device::AppVersion() + "Lexiquor";
  EXPECT_EQ(opened_, (std::vector<std::string>{expected}));
  EXPECT_FALSE(base::log::Contains(kCode)) << "the log does not show the customer code";
}

TEST_F(SupportMail, WithoutAnIdentityYetTheMailCarriesTheOneItCreatesAndSaves) {
  auto mailer = BindSupportMail(button_);
  EXPECT_EQ(mailer->Mail_Title, WidgetSettings::kDefaultSupportMailSubject);
  // The first call creates and saves the identity, the second has to read it back; a fresh one
  // each time would make the two links differ.
  mailer->OpenInfo();
  mailer->OpenInfo();
  const std::string code = platform::save::LoadString("ORIGINAL_UUID");
  ASSERT_TRUE(engine::Guid::IsWellFormed(code)) << code;
  const std::string line = "%E3%80%80%3A%20" + code + "%0A%0AVersion";  // "お客様コード　: <code>\n\nVersion"
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_NE(opened_[0].find(line), std::string::npos);
  EXPECT_EQ(opened_[1], opened_[0]) << "the same identity the next time";
}

// The address is a setting: whatever it holds stays inside the recipient, so it cannot add
// recipients, headers or a body of its own.
TEST_F(SupportMail, TheAddressCannotAddRecipientsOrHeaders) {
  // Each row pairs an address with its form in the link. Letters, digits, "@", ".", "-", "_" and
  // "~" stay as they are and the other characters used here are encoded. A "%" is encoded too:
  // "%3F" becomes "%253F", which decodes back to the text "%3F" and not to a "?".
  const struct {
    const char* address;
    const char* inLink;
  } cases[] = {
      {"help@x.test?bcc=spy@evil.test", "help@x.test%3Fbcc%3Dspy@evil.test"},
      {"help@x.test&cc=spy@evil.test", "help@x.test%26cc%3Dspy@evil.test"},
      {"help@x.test,spy@evil.test", "help@x.test%2Cspy@evil.test"},
      {"help@x.test#body=x", "help@x.test%23body%3Dx"},
      {"help@x.test%3Fbcc=spy@evil.test", "help@x.test%253Fbcc%3Dspy@evil.test"},
      {"help@x.test\r\nBcc: spy@evil.test", "help@x.test%0D%0ABcc%3A%20spy@evil.test"},
      {"first.last-1_a~b@sub.x.test", "first.last-1_a~b@sub.x.test"},
  };
  platform::save::SaveString("ORIGINAL_UUID", kCode);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    opened_.clear();
    auto mailer = BindSupportMail(button_);
    // Set on the mailer directly, past the address check in the settings, so the encoding is
    // tested by itself.
    mailer->MAIL_ADRESS = c.address;
    mailer->OpenInfo();
    ASSERT_EQ(opened_.size(), 1u);
    const std::string url = opened_[0];
    // Cutting at "?subject=" leaves "mailto:" and the recipient.
    EXPECT_EQ(url.substr(0, url.find("?subject=")), std::string("mailto:") + c.inLink);
    // The one "?" opens the subject and the one "&" separates it from the body; a second of either
    // would mean that part of the address had got out of the recipient.
    EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
    EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 1);
    EXPECT_EQ(url.find('#'), std::string::npos);
  }
}

TEST(SupportMailSettings, EnvironmentValuesReplaceTheDefaultsAndEmptyOnesDoNot) {
  ::setenv("LEXIQUOR_SUPPORT_ADDRESS", "care@example.org", 1);
  ::setenv("LEXIQUOR_SUPPORT_MAIL_SUBJECT", "", 1);
  const auto settings = WidgetSettings::FromEnvironment();
  ::unsetenv("LEXIQUOR_SUPPORT_ADDRESS");
  ::unsetenv("LEXIQUOR_SUPPORT_MAIL_SUBJECT");
  EXPECT_EQ(settings.supportMailAddress, "care@example.org");
  // The variable is set but empty, which counts the same as not set.
  EXPECT_EQ(settings.supportMailSubject, WidgetSettings::kDefaultSupportMailSubject);
  EXPECT_EQ(settings.officialSiteUrl, WidgetSettings::kDefaultOfficialSiteUrl);
  // The variables are gone by now, so the default shows that FromEnvironment reads the environment
  // anew at each call.
  EXPECT_EQ(WidgetSettings::FromEnvironment().supportMailAddress, WidgetSettings::kDefaultSupportMailAddress);
}

TEST(SupportMailSettings, OnlyPlainAddressesAreTaken) {
  // The accepted rows show that "+", "_", "~" and "-" may appear before the "@" and that a domain
  // needs no dot. The refused ones cover a missing or second "@", an empty side, characters
  // outside the plain set, dots at an edge or in a row, and hyphens at the edge of a domain label.
  const struct {
    const char* address;
    bool plain;
  } cases[] = {
      {"support@lexiquor.example", true},
      {"first.last+jp_1~x-y@mail.sub-domain.example", true},
      {"a@b", true},
      {"", false},
      {"support", false},
      {"@lexiquor.example", false},
      {"support@", false},
      {"a@b@c.example", false},
      {"help@x.test?bcc=spy@evil.test", false},
      {"help@x.test&cc=spy@evil.test", false},
      {"help@x.test,spy@evil.test", false},
      {"help@x.test#body=x", false},
      {"help%40x@x.test", false},
      {"help@x.test\r\nBcc: spy@evil.test", false},
      {"help@x.test\n", false},
      {"he lp@x.test", false},
      {"\"help\"@x.test", false},
      {"<help@x.test>", false},
      {"help@[127.0.0.1]", false},
      {"サポート@x.test", false},
      {".help@x.test", false},
      {"help.@x.test", false},
      {"he..lp@x.test", false},
      {"help@x..test", false},
      {"help@.x.test", false},
      {"help@x.test.", false},
      {"help@-x.test", false},
      {"help@x-.test", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsPlainMailAddress(c.address), c.plain);
  }
  // Both lengths sit on their limits: 64 characters before the "@" and 63 in one label pass, while
  // 65 and 64 below fail.
  EXPECT_TRUE(IsPlainMailAddress(std::string(64, 'a') + "@" + std::string(63, 'b') + ".example"));
  EXPECT_FALSE(IsPlainMailAddress(std::string(65, 'a') + "@x.example")) << "local part too long";
  EXPECT_FALSE(IsPlainMailAddress("a@" + std::string(64, 'b') + ".example")) << "label too long";
  std::string longDomain;
  // Five labels of 50 letters and a dot make 255 characters, and "example" brings the domain to
  // 262. Each label is within 63, so only the total length can be the reason for the refusal.
  for (int i = 0; i < 5; ++i) longDomain += std::string(50, 'd') + ".";
  EXPECT_FALSE(IsPlainMailAddress("a@" + longDomain + "example")) << "over 254 characters";
}

TEST(SupportMailSettings, ARefusedAddressGivesTheDefaultWithOneWarning) {
  // A refused value is warned about once, so the globals and the log are cleared first to count
  // from zero.
  base::ResetGlobals();
  base::log::Clear();
  ::setenv("LEXIQUOR_SUPPORT_ADDRESS", "care@example.org?bcc=spy@evil.test\r\nX: y", 1);
  const auto first = WidgetSettings::FromEnvironment();
  // Reads the same refused value by another route; it must give the default again without a second
  // warning.
  const auto second = WidgetSettings::Current();
  ::setenv("LEXIQUOR_SUPPORT_ADDRESS", "care@example.org,spy@evil.test", 1);
  // A different refused value gets its own warning, so three reads make two warnings.
  const auto third = WidgetSettings::FromEnvironment();
  ::unsetenv("LEXIQUOR_SUPPORT_ADDRESS");
  for (const auto& settings : {first, second, third})
    EXPECT_EQ(settings.supportMailAddress, WidgetSettings::kDefaultSupportMailAddress);
  int warnings = 0;
  for (const auto& entry : base::log::Entries())
    if (entry.level == base::log::Level::Warning && entry.text.find("LEXIQUOR_SUPPORT_ADDRESS") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 2) << "once for each refused value, not at every read";
  // The warning names the address used instead.
  EXPECT_TRUE(base::log::Contains(WidgetSettings::kDefaultSupportMailAddress, base::log::Level::Warning));
  EXPECT_FALSE(base::log::Contains("spy@evil.test")) << "the refused value is not written to the log";
  // Drops what was read under the changed environment, so later tests start fresh.
  base::ResetGlobals();
}
