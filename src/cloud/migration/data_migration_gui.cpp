/*
 * Builds the transfer screen in code: a frame with an upper part for issuing an ID and a lower
 * part for receiving a save, the latter with a window for manual input. The builders store the
 * fields and buttons they create in the migration component, which reads its input from them and
 * switches the request buttons off while busy. That component must therefore exist before either
 * part is built. It sits on the screen's root and goes when the close button destroys that root.
 */
#include "cloud/migration/data_migration_gui.h"

#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/popup/panel_fit.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddText;

constexpr const char* kScreenName = "DataMigration";
// Counts characters as typed; the byte limit on passwords is checked separately when an ID is
// issued.
constexpr int kPasswordCharacterLimit = 32;

// Calls `method` of the screen's component when `button` is pressed, while the component lives.
void Bind(const engine::Ref<ui::Button>& button, const engine::Ref<DataMigration>& migration,
          void (DataMigration::*method)()) {
  // Captures the reference and looks the component up at each press, so a press after its
  // destruction does nothing instead of calling through a dangling pointer.
  button->onClick.AddListener([migration, method] {
    if (DataMigration* m = migration.Get()) (m->*method)();
  });
}

void AddHeading(const engine::Ref<engine::GameObject>& panel, const std::string& name, const std::string& text,
                float y) {
  AddText(panel, name, text, 46, {0.5f, 1}, {860, 80}, {0, y})->color = palette::kHeading;
}

void BuildIssue(const engine::Ref<engine::GameObject>& panel, DataMigration& migration,
                const engine::Ref<DataMigration>& self) {
  AddHeading(panel, "IssueHeading", "この端末のデータを引き継ぐ", -200);
  AddText(panel, "IssueNote", "パスワードを決めてIDを発行し\n新しい端末で入力してください", 34, {0.5f, 1}, {860, 110},
          {0, -290});
  migration.m_TakeoverInput1 = screen_layout::AddPasswordField(panel, "TakeoverPassword", "パスワード（6文字以上）", 44,
                                                               {0.5f, 1}, {760, 120}, {0, -420});
  migration.m_TakeoverInput2 = screen_layout::AddPasswordField(panel, "TakeoverPasswordAgain", "パスワード（確認）", 44,
                                                               {0.5f, 1}, {760, 120}, {0, -560});
  // Both fields get the same limit; otherwise a long password could be cut in one and kept whole
  // in the other, and the comparison would fail.
  for (const auto& field : {migration.m_TakeoverInput1, migration.m_TakeoverInput2})
    field->characterLimit = kPasswordCharacterLimit;
  auto issue = AddButton(panel, "IssueButton", "IDを発行する", {0.5f, 1}, {480, 120}, {0, -700}, palette::kAccept);
  Bind(issue.button, self, &DataMigration::IssueCode);
  // Listed so that the busy state turns it off; a new button that starts a request has to be added
  // here too.
  migration.m_RequestButtons.push_back(issue.button);
}

void BuildReceive(const engine::Ref<engine::GameObject>& root, const engine::Ref<engine::GameObject>& panel,
                  DataMigration& migration, const engine::Ref<DataMigration>& self) {
  AddHeading(panel, "ReceiveHeading", "別の端末のデータを受け取る", -860);
  auto receive =
      AddButton(panel, "ReceiveButton", "IDとパスワードを入力", {0.5f, 1}, {600, 120}, {0, -970}, palette::kTransfer);
  // Only toggles the window and sends nothing, so it is not among the request buttons and still
  // works during a request.
  Bind(receive.button, self, &DataMigration::DataReceived);

  auto window = ui::CreateUiObject("ManualInput", panel);
  // Stretched over the whole panel, so the offsets below continue the panel's own layout: the ID
  // field at -1110 follows the receive button at -970.
  ui::RectOf(window)->Stretch();
  migration.m_InputField =
      screen_layout::AddInputField(window, "IdField", "ID（8文字）", 44, {0.5f, 1}, {760, 120}, {0, -1110});
  // Taken from the transfer rules, so the field follows if the ID length changes; the hint text
  // names the number itself and has to be changed by hand.
  migration.m_InputField->characterLimit = static_cast<int>(service_logic::mobile_backend::transfer::kCodeLength);
  migration.m_InputField2 =
      screen_layout::AddPasswordField(window, "PasswordField", "パスワード", 44, {0.5f, 1}, {760, 120}, {0, -1250});
  migration.m_InputField2->characterLimit = kPasswordCharacterLimit;
  auto takeOver = AddButton(window, "TakeOverButton", "引き継ぐ", {0.5f, 1}, {480, 120}, {0, -1390}, palette::kAccept);
  Bind(takeOver.button, self, &DataMigration::ManualInpuAuthentioncation);
  migration.m_RequestButtons.push_back(takeOver.button);

  // Placed on the root and not on the window it switches, so it does not belong to the object
  // being hidden.
  auto manual = root->AddComponent<DebugWindow>();
  manual->m_DebugWindow = window;
  manual->m_DebugButton = receive.object;
  migration.m_ManualInputWindow = manual;
}

}  // namespace

engine::Ref<DataMigration> OpenDataMigration() {
  engine::AwakeBatch batch;
  auto frame = screen_layout::CreateFrame(kScreenName, {960, 1640});
  AddText(frame.panel, "Title", "データ引き継ぎ", 60, {0.5f, 1}, {600, 110}, {0, -80});
  auto close = screen_layout::AddCornerClose(frame.panel);
  // Destroying the root takes the migration component along; a request still running then finds
  // its reference empty and skips the button release.
  close->onClick.AddListener([root = frame.root] { engine::Destroy(root); });

  auto fit = frame.root->AddComponent<PanelFit>();  // no space for the entry until it opens
  fit->panel = frame.panel;
  fit->gap = 110;

  auto migration = frame.root->AddComponent<DataMigration>();
  // The component is passed twice: as a plain reference to fill in now, and as a handle for the
  // button listeners to keep.
  BuildIssue(frame.panel, *migration, migration);
  BuildReceive(frame.root, frame.panel, *migration, migration);
#ifdef LEXIQUOR_DEVELOPER_BUILD
  auto erase = AddButton(frame.panel, "DelateDataButton", "データ削除", {0.5f, 0}, metrics::kSmallButton, {0, 70},
                         palette::kMinorAction);
  Bind(erase.button, migration, &DataMigration::DelateData);
#endif
  // The handle goes empty once the screen is closed, so a caller that keeps it must test it before
  // use.
  return migration;
}
