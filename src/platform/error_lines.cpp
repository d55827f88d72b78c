// SPDX-License-Identifier: GPL-2.0-or-later
#include <ostream>

#include "platform/error_report.h"

namespace tileeng {

// Turns a stream into a line callback; the stream must outlive it.
ErrorLines LinesTo(std::ostream& stream) {
  return [&stream](std::string_view line) { stream << line << std::endl; };
}

}  // namespace tileeng
