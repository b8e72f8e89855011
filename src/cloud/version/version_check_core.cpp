/*
 * Fetches the version rows, stores the readable ones and compares each Android row with the app's
 * own version. Start triggers the fetch, its answer fills m_UpdateInfos and runs CheckData, and a
 * newer row leads through CheckVersion to OpenStore. A newer version and a failed fetch both reach
 * the player through OpenVersionMessage.
 */
#include "cloud/version/version_check_core.h"

#include "base/log/log.h"
#include "cloud/version/version_message.h"
#include "core/services/scenes.h"
#include "engine/scene.h"
#include "frame/widgets/uni_store_opener.h"
#include "platform/device/device.h"
#include "platform/mobile_backend/mobile_backend.h"

namespace {

constexpr const char* kAndroid = "Android";
constexpr const char* kFetchFailed = "データの読み込みに失敗しました";
constexpr const char* kNewVersion = "新しいバージョンがリリースされました。\nバージョンアップをおこなってください";

}  // namespace

void VersionCheckCore::Awake() { _isKept = KeepFirstComponent(); }

void VersionCheckCore::Start() {
  if (_isKept) FetchUpdateInfo();
}

void VersionCheckCore::FetchUpdateInfo() {
  using platform::mobile_backend::Row;
  platform::mobile_backend::Client().Find(
      platform::mobile_backend::Query(CLASSNAME),
      [self = engine::RefTo(this)](const std::vector<Row>& rows) {
        // The answer may come after the component is destroyed, so the reference is tested before
        // use.
        VersionCheckCore* core = self.Get();
        if (!core) return;
        base::log::Info("取得成功");
        for (const Row& row : rows) {
          // An unreadable row is skipped alone, and the rest are still checked.
          if (auto info = UpdateInfo::FromRow(row))
            core->m_UpdateInfos.push_back(std::move(*info));
          else
            base::log::Warning("[VersionCheck] " + std::string(BUILDNUMBER) +
                               " が数でない行を読み飛ばします: " + row.objectId);
        }
        core->CheckData();
      },
      [](const platform::mobile_backend::Error& error) {
        base::log::Warning("[VersionCheck] " + error.code);
        // Static and called without a reference, so the message appears even if the component is
        // gone.
        ShowFetchError();
      });
}

void VersionCheckCore::ShowFetchError() {
  OpenVersionMessage(kFetchFailed, [] { engine::SceneManager::LoadSceneAsync(SceneName(Scenes::Start)); });
}

void VersionCheckCore::CheckData() {
  // There is no early exit: two newer Android rows open two messages.
  for (const UpdateInfo& info : m_UpdateInfos)
    if (info.DeviceType == kAndroid) CheckVersion(info.Version, info.StoreLink);
}

void VersionCheckCore::CheckVersion(float latestversion, const std::string& link) {
  base::log::Info("CHECK VERSION");
  const auto appVersion = UpdateInfo::ParseVersion(platform::device::AppVersion());
  if (!appVersion) {
    base::log::Error("[VersionCheck] アプリのバージョンが数ではありません: " + platform::device::AppVersion());
    return;
  }
  m_IsCheck = true;
  // Strictly greater: with the app at 1.5, a row of 1.5 stays silent and 1.6 opens the message.
  if (latestversion > *appVersion) OpenStore(link);
}

void VersionCheckCore::OpenStore(const std::string& storeLink) {
  if (storeLink.empty()) {
    base::log::Info("NotOpenStore");
    m_MustUpdate = false;
    OpenVersionMessage(kNewVersion, {});
    return;
  }
  base::log::Info("OpenStore");
  m_MustUpdate = true;
  OpenVersionMessage(kNewVersion, [] {
    UniStoreOpener::OpenStore();
    base::log::Info("ストアを開きます");
  });
}
