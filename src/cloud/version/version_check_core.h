#pragma once

#include <string>
#include <vector>

#include "cloud/version/update_info.h"
#include "core/root/persistent_singleton.h"

// Reads the operator's "UPDATEINFO" rows once per run, at the first frame of the first
// instance, and tells the player when the Android row names a newer build than this app's.
// A later copy loses only its component and never checks.
class VersionCheckCore : public PersistentSingleton<VersionCheckCore> {
 public:
  static constexpr const char* CLASSNAME = "UPDATEINFO";
  static constexpr const char* DEVICETYPE = "01_DEVICETYPE";
  static constexpr const char* BUILDNUMBER = "02_BUILDNUMBER";
  static constexpr const char* STORELINK = "03_STORELINK";
  static constexpr const char* STOREURL = "04_STOREURL";

  // Queries every row; a failure offers a reload of "Start", which does not check again.
  void FetchUpdateInfo();
  // Compares each Android row, in answer order.
  void CheckData();
  void CheckVersion(float latestversion, const std::string& link);
  // Shows the update popup; with a link, its OK opens this app's store page (never `storeLink`).
  void OpenStore(const std::string& storeLink);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A failed fetch: the message, and on OK "Start" loaded directly, bypassing the scene service.
  static void ShowFetchError();

  std::vector<UpdateInfo> m_UpdateInfos;
  bool m_MustUpdate = false;
  bool m_IsCheck = false;
  bool _isKept = false;
};
