// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/settings_page.h"

namespace tileeng {
namespace {

// Keeps a list of settings with one selected, and draws it as a centred panel. Select and Change
// step through Wrapped, which divides by the count, so both turn away an empty list first. Adding
// the count to a negative remainder makes a step back from the first place reach the last: place
// 0, step -1, count 3 gives -1, then 2.
size_t Wrapped(size_t at, int steps, size_t count) {
  const auto n = static_cast<long>(count);
  const long moved = (static_cast<long>(at) + steps) % n;
  return static_cast<size_t>(moved < 0 ? moved + n : moved);
}

}  // namespace

void SettingsPage::Open(std::vector<PageSetting> settings) {
  settings_ = std::move(settings);
  // The selection outlives closing and is reset only when the new list is too short for it: place
  // 4 of 3 settings becomes 0.
  if (selected_ >= settings_.size()) selected_ = 0;
  open_ = true;
}

void SettingsPage::Select(int steps) {
  if (!settings_.empty()) selected_ = Wrapped(selected_, steps, settings_.size());
}

std::optional<size_t> SettingsPage::Change(int steps) {
  // With one choice there is nothing to change to, so the caller is told that nothing changed.
  if (settings_.empty() || settings_[selected_].choices.size() < 2) return std::nullopt;
  PageSetting& setting = settings_[selected_];
  setting.chosen = Wrapped(setting.chosen, steps, setting.choices.size());
  return selected_;
}

void DrawSettingsPage(Painter& painter, const SettingsPage& page) {
  constexpr int kRow = kCell + 4;
  const auto& settings = page.Settings();
  const int rows = static_cast<int>(settings.size());
  // Two rows more than the settings, for the heading and the help line: 3 settings take 5 rows.
  const int height = 6 + (rows + 2) * kRow + 6;
  const int top = (200 - height) / 2;
  painter.Panel(8, top, 304, height);
  painter.Text(16, top + 6, "Settings", kHeading);
  painter.Text(240, top + 6, "F2 close", kHeading);
  for (int i = 0; i < rows; ++i) {
    const PageSetting& setting = settings[static_cast<size_t>(i)];
    const int y = top + 6 + (i + 1) * kRow;
    const bool selected = static_cast<size_t>(i) == page.Selected();
    if (selected) painter.Fill(12, y - 2, 296, kCell + 4, kHeading);
    const uint32_t colour = selected ? kChosen : kText;
    painter.Text(16, y, setting.label, colour);
    // Needs at least one choice and `chosen` within the list, even for a setting that Change
    // refuses.
    const std::string value = "< " + setting.choices[setting.chosen] + " >";
    // Counting back from 304 by the text's width lines up the right edges of all values.
    painter.Text(304 - static_cast<int>(value.size()) * kCell, y, value, colour);
  }
  painter.Text(16, top + 6 + (rows + 1) * kRow, "up/down choose  left/right change", kHeading);
}

}  // namespace tileeng
