// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/key_latency.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>

namespace tileeng {
namespace {

// Holds key events with their times until a picture is presented, then traces each delay and keeps
// it for the median. A key leaves the waiting list either measured or reported as having shown
// nothing. Latencies are plain differences, so key and picture times must come from the same
// clock.
double Milliseconds(Micros micros) { return static_cast<double>(micros) / 1000.0; }

}  // namespace

std::string KeyLatencyTrace::KeyName(KeyPress key) {
  if (key.ascii >= 32 && key.ascii <= 126) return std::string("'") + static_cast<char>(key.ascii) + "'";
  return std::to_string(key.ascii) + "/" + std::to_string(key.scan);
}

void KeyLatencyTrace::KeyEvent(Micros at, std::string name, bool earlierKeysTaken) {
  if (earlierKeysTaken) {
    // The predicate also writes the report, which works because it runs exactly once for each key.
    std::erase_if(pending_, [&](const PendingKey& key) {
      if (at - key.at <= kShownWithin) return false;
      NothingShown(key);
      return true;
    });
  }
  pending_.push_back({at, std::move(name)});
}

void KeyLatencyTrace::NothingShown(const PendingKey& key) {
  out_ << "trace: key " << key.name << ": no change shown\n";
}

void KeyLatencyTrace::FirstFramePresented() {
  if (firstFrameTraced_) return;
  firstFrameTraced_ = true;
  const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Adding 1000000 and cutting off the leading 1 keeps the zeros of the fraction: 1234 becomes
  // 1001234, then 001234.
  out_ << "trace: first frame presented at " << wall.count() / 1000000 << '.'
       << std::to_string(1000000 + wall.count() % 1000000).substr(1) << '\n';
}

void KeyLatencyTrace::PickerOffers(const KeyPicker& picker) {
  // Equals the initial tracedPicker_, so a picker that has not opened yet traces nothing.
  std::string offered = "closed";
  if (picker.Open()) {
    offered.clear();
    for (const PickerKey& key : picker.Offered()) offered += (offered.empty() ? "" : " ") + std::string(key.label);
  }
  if (offered == tracedPicker_) return;
  tracedPicker_ = offered;
  out_ << "trace: picker: " << offered << '\n';
}

void KeyLatencyTrace::Presented(Micros at) {
  FirstFramePresented();
  out_ << std::fixed << std::setprecision(1);
  for (const PendingKey& key : pending_) {
    const Micros latency = at - key.at;
    // A wait of exactly kGiveUpAfter still counts; longer ones stay out of the median.
    if (latency > kGiveUpAfter) {
      NothingShown(key);
      continue;
    }
    latencies_.push_back(latency);
    out_ << "trace: key " << key.name << ": presented after " << Milliseconds(latency) << " ms\n";
  }
  pending_.clear();
}

std::optional<Micros> KeyLatencyTrace::Median() const {
  if (latencies_.empty()) return std::nullopt;
  std::vector<Micros> sorted = latencies_;
  std::sort(sorted.begin(), sorted.end());
  const size_t middle = sorted.size() / 2;
  // An even count takes the mean of the middle two in whole microseconds: 1000 and 2001 give 1500.
  return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void KeyLatencyTrace::PrintSummary() {
  const auto median = Median();
  if (!median) {
    out_ << "trace: key latency: no key measured\n";
    return;
  }
  out_ << std::fixed << std::setprecision(1) << "trace: key latency: " << latencies_.size() << " keys, median "
       << Milliseconds(*median) << " ms\n";
}

}  // namespace tileeng
