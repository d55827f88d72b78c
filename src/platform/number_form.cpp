#include "platform/number_form.h"

#include <string>

namespace tileeng {

std::string NumberForm(int16_t value) {
  // Widened first: the magnitude of -32768 does not fit in 16 bits.
  const int wide = value;
  std::string form = wide < 0 ? "-" : " ";
  form += std::to_string(wide < 0 ? -wide : wide);
  form += ' ';
  return form;
}

}  // namespace tileeng
