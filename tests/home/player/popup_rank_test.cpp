/*
 * Tests the grade certificate and its share button. The first tests open the popup from the header
 * or directly and check its texts, its background, its closing without a passed exam and the order
 * of its callbacks. The share tests replace the phone's screen capture and share sheet with
 * recorders, then move time forward to see when each is called. A share runs as a routine: it
 * waits a frame, captures, waits for the file and opens the sheet, and further requests are
 * ignored until it is done.
 */
#include "player/header/popup_rank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "frame/pelbin/pelbin_extensions.h"
#include "support/player_core_fixture.h"

using engine::Engine;

namespace {

class PopupRankCertificate : public PlayerCoreFixture {
 protected:
  void SetUp() override {
    PlayerCoreFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    // Set on the live record after the boot; the popup reads it when it opens and adds 殿.
    Record().UserName = "太郎";
  }
  // The certificate as the header's grade button opens it.
  static engine::Ref<PopupRank> OpenFromHeader() {
    EXPECT_TRUE(PressHeader("RankButton"));
    Engine::StepFrames(2);
    auto root = ui::driver::Find("PopupRank");
    // Returns an empty reference when the popup is missing, so the caller's ASSERT_TRUE reports
    // it.
    return root ? root->GetComponent<PopupRank>() : engine::Ref<PopupRank>();
  }
};

TEST_F(PopupRankCertificate, ShowsNameAndGradeOnTheBackgroundOfItsBand) {
  struct Case {
    int exp;
    const char* grade;
    int background;
  };
  // The grade is 101 - Exp and the background is (Exp - 1) / 10 rounded down: 10 gives 0, 11 gives
  // 1 and 100 gives 9. The header's badge differs here, as it has a tenth picture for Exp 100.
  const Case cases[] = {{1, "100級", 0}, {10, "91級", 0}, {11, "90級", 1}, {20, "81級", 1}, {21, "80級", 2},
                        {90, "11級", 8}, {91, "10級", 9}, {99, "2級", 9},  {100, "1級", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Exp " + std::to_string(c.exp));
    Record().Exp = c.exp;
    auto popup = OpenFromHeader();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui::driver::TextOf("PopupRank/Panel/Name"), "太郎殿");
    EXPECT_EQ(ui::driver::TextOf("PopupRank/Panel/Rank"), c.grade);
    ASSERT_TRUE(popup->_targetImage->sprite);
    EXPECT_EQ(popup->_targetImage->sprite->name, "RankBG" + std::to_string(c.background));
    ASSERT_TRUE(popup->_targetImage->sprite->texture) << "the background has its picture";
    // Pictures start at 1, so backgrounds 0 and 1 share _ankimage1.png; the sprite's name checked
    // above tells them apart.
    EXPECT_EQ(popup->_targetImage->sprite->texture->file.filename(),
              "_ankimage" + std::to_string(std::max(1, c.background)) + ".png");

    // The popup must be gone before the next case, or the search by name could find the old one.
    ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/Close"));
    Engine::Step();
    EXPECT_FALSE(ui::driver::Find("PopupRank"));
  }
}

TEST_F(PopupRankCertificate, WithoutAPassedExamItIsGoneInTheNextFrame) {
  Record().Exp = 0;
  engine::Ref<PopupRank> opened;
  bool made = false;
  PelbinExtensions::Open<PopupRank>(Popups::PopupRank, [&](engine::Ref<PopupRank> popup) {
    // Init accepts nullptr for a certificate without a closing action.
    popup->Init(nullptr);
    opened = popup;
    made = true;
    EXPECT_TRUE(popup.Alive()) << "still there in the frame it opened";
    EXPECT_EQ(popup->_rankText->text, "");
    EXPECT_EQ(popup->_targetImage->sprite->name, "RankBG0") << "the background of 101";
  });
  Engine::Step();
  // Needed before the next check: an empty reference is not alive either, so a popup that never
  // opened would look like one that had closed.
  ASSERT_TRUE(made);
  EXPECT_FALSE(opened.Alive());
  EXPECT_FALSE(ui::driver::Find("PopupRank"));
}

TEST_F(PopupRankCertificate, CloseRunsTheGivenActionAfterTheBaseHandling) {
  Record().Exp = 40;
  std::vector<std::string> order;
  PelbinExtensions::Open<PopupRank>(Popups::PopupRank, [&](engine::Ref<PopupRank> popup) {
    popup->OnCancel = [&] { order.push_back("cancel"); };
    popup->OnHide = [&] { order.push_back("hide"); };
    popup->Init([&] { order.push_back("action"); });
  });
  Engine::Step();
  // No frame is run between the press and the check, so the three callbacks must run in order
  // within the press itself.
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/Close"));
  EXPECT_EQ(order, (std::vector<std::string>{"cancel", "hide", "action"}));
}

// The certificate's share with the phone's capture and share sheet recorded.
class PopupRankShare : public PopupRankCertificate {
 protected:
  // One opening of the share sheet. Whether the image existed is noted at that moment, since the
  // file may appear or go later.
  struct Shared {
    std::string text;
    std::filesystem::path image;
    bool imageExisted = false;
  };

  void SetUp() override {
    PopupRankCertificate::SetUp();
    ShareSettings::Use({"https://example.com/lexiquor-playlist"});
    platform::device::SetShareSheet([this](const std::string& text, const std::filesystem::path& image) {
      shares_.push_back({text, image, std::filesystem::exists(image)});
    });
    // Counts failed captures too. On failure it writes no file and returns false, which the
    // routine has to cope with.
    platform::device::SetScreenCapturer([this](const std::filesystem::path& file) {
      ++captures_;
      if (!captureWorks_) return false;
      std::ofstream(file, std::ios::binary) << "png";
      return true;
    });
    Record().Exp = 50;
  }

  static std::filesystem::path ShotFile() { return platform::device::PersistentDataPath() / "ScreenShotSNSResult.png"; }

  std::vector<Shared> shares_;
  int captures_ = 0;
  bool captureWorks_ = true;
};

TEST_F(PopupRankShare, PressingShareTwiceTakesOneScreenshotAndOpensOneSheet) {
  ASSERT_TRUE(OpenFromHeader());
  // Both presses come before the next frame, so the second arrives while the first request is
  // still waiting to capture.
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  EXPECT_EQ(captures_, 0) << "the capture waits one frame";
  Engine::Step();
  EXPECT_EQ(captures_, 1);
  // A third press, now between the capture and the sheet, must not start another capture either.
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  Engine::StepSeconds(0.1);
  EXPECT_TRUE(shares_.empty());
  // The sheet opens between 0.1 and 0.3 seconds after the capture.
  Engine::StepSeconds(0.2);

  ASSERT_EQ(shares_.size(), 1u);
  EXPECT_EQ(captures_, 1);
  EXPECT_EQ(shares_[0].text, "オンライン授業を受けよう！\nhttps://example.com/lexiquor-playlist\n#Lexiquor");
  EXPECT_EQ(shares_[0].image, ShotFile());
  EXPECT_TRUE(shares_[0].imageExisted);
  EXPECT_FALSE(Header()->IsTakingScreenShot());

  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  Engine::StepSeconds(0.5);
  EXPECT_EQ(captures_, 2) << "a request after the share starts a new screenshot";
  EXPECT_EQ(shares_.size(), 2u);
}

TEST_F(PopupRankShare, ShareOutlivesTheCertificateAndTheScene) {
  ASSERT_TRUE(OpenFromHeader());
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  // Closed before a frame has run, so the capture has not happened yet. The share must not depend
  // on the popup staying alive.
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/Close"));
  SVC::Scene()->LoadScene(Scenes::Shop);
  ASSERT_TRUE(StepUntilScene("Shop"));
  EXPECT_EQ(captures_, 1);
  EXPECT_EQ(shares_.size(), 1u);
}

TEST_F(PopupRankShare, FailedCaptureStillOpensTheSheetAfterTwoSecondsWithoutAnOldPicture) {
  // The folder may not exist yet, and writing the old file would then fail silently.
  std::filesystem::create_directories(ShotFile().parent_path());
  std::ofstream(ShotFile()) << "an earlier screenshot";
  captureWorks_ = false;
  ASSERT_TRUE(OpenFromHeader());
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  // At 1.8 seconds the wait is still on; by 2.4 seconds it has run out and the sheet has opened.
  Engine::StepSeconds(1.8);
  EXPECT_TRUE(shares_.empty()) << "the routine waits for the file";
  Engine::StepSeconds(0.6);
  ASSERT_EQ(shares_.size(), 1u);
  EXPECT_EQ(shares_[0].image, ShotFile());
  // The earlier file has been removed by now, so an old certificate cannot be shared as the new
  // one.
  EXPECT_FALSE(shares_[0].imageExisted);

  // The failed attempt must not block the next request, which captures again and shares a real
  // file.
  captureWorks_ = true;
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  Engine::StepSeconds(0.5);
  EXPECT_EQ(captures_, 2);
  ASSERT_EQ(shares_.size(), 2u);
  EXPECT_TRUE(shares_[1].imageExisted);
}

}  // namespace
