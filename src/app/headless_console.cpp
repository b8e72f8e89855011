#include "app/headless_console.h"

#include <csignal>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/driver.h"
#include "platform/ui/event_system.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void Show() {
  std::cout << "[" << engine::SceneManager::ActiveSceneName() << "]\n";
  for (const auto& graphic : ui::EventSystem::DrawOrder()) {
    auto owner = graphic->Owner();
    if (auto* text = dynamic_cast<ui::Text*>(graphic.Get()); text && !text->text.empty() && graphic->color.a > 0)
      std::cout << "  " << text->text << "\n";
    if (owner && owner->GetComponent<ui::Button>() && graphic->color.a > 0)
      std::cout << "  <" << owner->Path() << ">\n";
  }
  std::cout.flush();
}

void Run(const std::string& line) {
  if (line == "show") return Show();
  if (line == "quit") return engine::Application::Quit();
  if (line.rfind("press ", 0) == 0) {
    const std::string path = line.substr(6);
    std::cout << (ui::driver::Press(path) ? "pressed " : "cannot press ") << path << std::endl;
    return;
  }
  if (!line.empty()) std::cout << "commands: show, press <path>, quit" << std::endl;
}

}  // namespace

int RunHeadless() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "Lexiquor runs headless. Commands: show, press <path>, quit" << std::endl;
  // Standard input is read on its own thread; each line is handed to the frame loop.
  std::thread([] {
    std::string line;
    while (std::getline(std::cin, line)) engine::Engine::Post([line] { Run(line); });
  }).detach();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_stop && !engine::Application::QuitRequested()) {
    const auto next = last + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    engine::Engine::StepFrame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  std::cout << "Lexiquor ended." << std::endl;
  return 0;
}
