// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The port's settings page: the settings a backend lets the player change, each with its
// choices, drawn over the picture (never into screen memory). Up and down select a setting,
// left and right (or Enter) change it; the backend applies each change at once and keeps it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "port/overlay_painter.h"

namespace tileeng {

struct PageSetting {
  std::string label;
  std::vector<std::string> choices;
  size_t chosen = 0;
};

class SettingsPage {
 public:
  void Open(std::vector<PageSetting> settings);
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  const std::vector<PageSetting>& Settings() const { return settings_; }
  size_t Selected() const { return selected_; }
  // Moves the selection by `steps` settings, wrapping around.
  void Select(int steps);
  // Moves the selected setting's choice by `steps`, wrapping around; the setting's place.
  std::optional<size_t> Change(int steps);

 private:
  std::vector<PageSetting> settings_;
  size_t selected_ = 0;
  bool open_ = false;
};

// The page in a panel over the picture, the selected setting marked, with how to work it.
void DrawSettingsPage(Painter& painter, const SettingsPage& page);

}  // namespace tileeng
