# SPDX-License-Identifier: GPL-2.0-or-later
# A file's bytes as a C++ array: cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=kName -P embed_bytes.cmake
# defines tileeng::kName[] and tileeng::kNameSize.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Written by the build from ${INPUT}.
#include <cstddef>

namespace tileeng {
extern const unsigned char ${NAME}[];
extern const std::size_t ${NAME}Size;
const unsigned char ${NAME}[] = {
  ${bytes}
};
const std::size_t ${NAME}Size = sizeof(${NAME});
}  // namespace tileeng
")
