#pragma once

// Opens this app's page in the phone's app store.
class UniStoreOpener {
 public:
  UniStoreOpener() = delete;
  static void OpenStore();
};
