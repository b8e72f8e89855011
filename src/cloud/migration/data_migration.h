#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "frame/widgets/debug_window.h"
#include "platform/mobile_backend/mobile_backend_types.h"
#include "service_logic/mobile_backend/transfer.h"

// The transfer screen's operations. On the old device the player chooses a password and the
// server keeps the whole save under the transfer ID (the start of the device identity); on the
// new device the ID and password take that save over, replacing this device's, and the game
// starts again from "Start" as the transferred player. Not kept across scenes.
class DataMigration : public engine::Component {
 public:
  static constexpr const char* MIGRATION_CLASS = service_logic::mobile_backend::transfer::kClass;
  static constexpr const char* MIGRATION_CODE = service_logic::mobile_backend::transfer::kCodeField;
  static constexpr const char* MIGRATION_PASS = service_logic::mobile_backend::transfer::kPasswordField;

  // The last created instance.
  static inline engine::Ref<DataMigration> main;

  // The old device's password and its repetition.
  engine::Ref<ui::InputField> m_TakeoverInput1;
  engine::Ref<ui::InputField> m_TakeoverInput2;
  // The new device's ID and password, in the manual input window.
  engine::Ref<ui::InputField> m_InputField;
  engine::Ref<ui::InputField> m_InputField2;
  engine::Ref<DebugWindow> m_ManualInputWindow;
  std::string m_UserDeviceType;
  // Turned off while a request runs, so that a second tap sends nothing.
  std::vector<engine::Ref<ui::Button>> m_RequestButtons;

  // Checks the two password fields, then issues.
  void IssueCode();
  // Issue with the first field's password, without comparing it to the repetition.
  void IssueAndroid();
  void IssueiOS();
  // Shows or hides the manual input window.
  void DataReceived();
  // Takes over with the ID and password of the manual input window.
  void ManualInpuAuthentioncation();
  void DelateData();

  // A request, or the question before one, is under way.
  bool IsBusy() const { return _busy; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool TakeOverCheck();
  void SendMigrationCode(const std::string& password);
  void SendMigrationData(const std::string& code, const std::string& pass);
  void Authentication(const std::string& code, const std::string& pass);
  void GetMigrationData(const std::string& code, const std::string& pass);
  // Replaces the save with the taken-over bytes; runs whether or not the screen is still there.
  static void ApplyMigrationData(engine::Ref<DataMigration> self, const platform::mobile_backend::Bytes& bytes);
  static void DelayCall();
  void SetBusy(bool busy);

  bool _busy = false;
};
