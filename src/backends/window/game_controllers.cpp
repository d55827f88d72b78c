// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/game_controllers.h"

#include <cerrno>
#include <string_view>

#include "platform/whole_file.h"
#include "platform/xdg_directories.h"

namespace tileeng {

namespace {

// Small enough that a request to end is seen at once: SDL compares each new mapping with all
// before it, so the last lines of a large file are the slowest.
constexpr size_t kMappingLinesABatch = 256;

}  // namespace

Result<int> AddControllerMappings(const std::filesystem::path& file, const std::function<bool()>& stop) {
  Result<std::string> text = ReadWholeText(file, kMaxControllerMappingsBytes);
  if (!text) return text.error();
  std::string_view rest = *text;
  int added = 0;
  while (!rest.empty() && !stop()) {
    size_t end = 0;
    for (size_t lines = 0; end < rest.size() && lines < kMappingLinesABatch; ++lines) {
      const size_t lineEnd = rest.find('\n', end);
      end = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
    }
    SDL_RWops* batch = SDL_RWFromConstMem(rest.data(), static_cast<int>(end));
    if (batch == nullptr) return HostError{file.string() + ": " + SDL_GetError()};
    const int count = SDL_GameControllerAddMappingsFromRW(batch, 1);
    if (count > 0) added += count;
    rest.remove_prefix(end);
  }
  return added;
}

std::optional<PadButton> PadButtonOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    default:
      return std::nullopt;
  }
}

GameControllers::~GameControllers() {
  watch_.reset();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::Start(std::string* error, std::string* notice) {
  // SDL reads the controllers when the watch says (controller_watch.h), not every millisecond of
  // every event wait.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    *error = SDL_GetError();
    return false;
  }
  started_ = true;
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == static_cast<Uint32>(-1)) {
    *error = "no SDL event left for the controllers' wake";
    return false;
  }
  // One wake in the queue at a time: a busy game does not find a pile of them.
  watch_ = std::make_unique<ControllerWatch>([type = wakeEvent_, queued = wakeQueued_] {
    if (queued->exchange(true)) return;
    SDL_Event event{};
    event.type = type;
    if (SDL_PushEvent(&event) != 1) queued->store(false);
  });

  // A player's own copy of the community database adds controllers SDL's built-in one lacks.
  // SDL turns SIGTERM into a quit request, which the window's events then act on.
  if (const auto directory = ConfigDirectory()) {
    Result<int> added = AddControllerMappings(*directory / "gamecontrollerdb.txt", [] { return SDL_QuitRequested(); });
    if (!added && added.error().systemError != ENOENT)
      *notice = added.error().message + "; the controller mappings there are not used";
  }
  // SDL reports the controllers present at start as plugged in, through the event queue.
  return true;
}

bool GameControllers::Handle(const SDL_Event& event, Micros now, bool escTaken, ControllerKeys& keys) {
  if (event.type == wakeEvent_ && wakeEvent_ != 0) {
    wakeQueued_->store(false);
    Read(now);
    return true;
  }
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which, keys);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = pads_.find(event.cbutton.which);
      const auto button = PadButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (pad != pads_.end() && button) {
        keys.Set(pad->second.down[static_cast<int>(*button)], *button, event.type == SDL_CONTROLLERBUTTONDOWN, now,
                 escTaken);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = pads_.find(event.caxis.which);
      if (found == pads_.end()) return true;
      Pad& pad = found->second;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = event.caxis.value;
      keys.MoveStick(pad.stick, pad.stickX, pad.stickY, now, escTaken);
      return true;
    }
    default:
      return false;
  }
}

void GameControllers::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(controller);  // told twice about one controller
    return;
  }
  Pad& pad = pads_[id];
  pad.controller = controller;
  pad.watched = watch_ && watch_->Add(id, SDL_JoystickPath(SDL_GameControllerGetJoystick(controller)));
  if (!pad.watched) ++unwatched_;
}

// A controller pulled out with a button held lets go of it, so that no key repeats on.
void GameControllers::Close(SDL_JoystickID id, ControllerKeys& keys) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  for (int i = 0; i < kPadButtonCount; ++i) {
    if (pad.down[i]) keys.Release(static_cast<PadButton>(i));
  }
  if (pad.stick) keys.Release(*pad.stick);
  SDL_GameControllerClose(pad.controller);
  if (!pad.watched) --unwatched_;
  pads_.erase(found);
  if (watch_) watch_->Remove(id);
}

bool GameControllers::Held() const {
  for (const auto& [id, pad] : pads_) {
    if (pad.stick) return true;
    for (bool down : pad.down) {
      if (down) return true;
    }
  }
  return false;
}

std::optional<Micros> GameControllers::NextReadAt() const {
  if (Held()) return lastRead_ + kRefreshPeriod;
  if (unwatched_ > 0) return lastRead_ + 2 * kRefreshPeriod;
  return std::nullopt;
}

bool GameControllers::ReadIfDue(Micros now) {
  const std::optional<Micros> due = NextReadAt();
  if (!due || now < *due) return false;
  Read(now);
  return true;
}

void GameControllers::Read(Micros now) {
  SDL_GameControllerUpdate();
  lastRead_ = now;
}

}  // namespace tileeng
