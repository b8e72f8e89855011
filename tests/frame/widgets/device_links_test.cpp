/*
 * Checks which address the link button and the store opener hand to the device layer. The fixture
 * swaps the device's URL opener for a lambda that appends to opened_, so each test drives a widget
 * and then compares the whole list, order included. The opener, the store URL and the widget
 * settings are global state, so TearDown resets them before the engine fixture goes down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frame/widgets/open_url.h"
#include "frame/widgets/uni_store_opener.h"
#include "frame/widgets/widget_settings.h"
#include "platform/device/device.h"
#include "support/engine_fixture.h"

namespace {

// Records the links opened instead of opening them.
class DeviceLinks : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Returning true reports the link as opened. The lambda captures this, so TearDown has to
    // remove it before the fixture is destroyed.
    platform::device::SetUrlOpenerForTests([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    canvas_ = ui::CreateCanvas("Canvas");
  }
  void TearDown() override {
    platform::device::SetUrlOpenerForTests(nullptr);
    platform::device::ResetStoreUrl();
    WidgetSettings::ResetToEnvironment();
    EngineFixture::TearDown();
  }

  engine::Ref<engine::GameObject> AddButton(const std::string& name, float y) {
    auto object = ui::CreateUiObject(name, canvas_);
    ui::RectOf(object)->Place({0.5f, y}, {300, 120});
    object->AddComponent<ui::Image>();
    object->AddComponent<ui::Button>();
    return object;
  }

  engine::Ref<engine::GameObject> canvas_;
  std::vector<std::string> opened_;
};

}  // namespace

TEST_F(DeviceLinks, ALinkButtonOpensItsLinkOrTheOfficialSiteFromTheSettings) {
  WidgetSettings settings;
  settings.officialSiteUrl = "https://lexiquor.test/home";
  WidgetSettings::Use(settings);
  // Given no link, this button opens officialSiteUrl from the settings put in use above; the next
  // one carries its own link, query string included.
  BindOpenUrl(AddButton("Site", 0.3f));
  BindOpenUrl(AddButton("Terms", 0.7f), "https://lexiquor.test/terms?lang=ja");
  ASSERT_TRUE(ui::driver::Press("Canvas/Site"));
  ASSERT_TRUE(ui::driver::Press("Canvas/Terms"));
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://lexiquor.test/home", "https://lexiquor.test/terms?lang=ja"}));
}

TEST_F(DeviceLinks, TheStoreOpenerOpensThisAppsStorePage) {
  platform::device::SetStoreUrl("https://play.example/store/apps/details?id=lexiquor");
  UniStoreOpener::OpenStore();
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://play.example/store/apps/details?id=lexiquor"}));
}
