// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"

namespace tileeng {
namespace {

// Far above anything the game's pictures need; keeps a hostile file from asking for gigabytes.
constexpr png_uint_32 kMaxDimension = kMaxPngDimension;

// libpng reports errors through a callback that must not return. It jumps back to the
// setjmp in the function that drives libpng; C++ objects live only in that function's
// caller, so the jump skips no destructor.
struct PngErrorState {
  std::jmp_buf jump;
  char message[256] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  std::longjmp(state->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->at) png_error(png, "the file ends too soon");
  std::memcpy(out, reader->data + reader->at, count);
  reader->at += count;
}

void WriteToMemory(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // No exception may cross libpng's frames: a full memory is one of its errors, raised once the
  // exception is over.
  bool full = false;
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void FlushMemory(png_structp) {}

struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

struct WriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStructs() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

// Reads the header; sets up the transformations that give 8-bit indices or 8-bit RGB, with an
// alpha byte after each RGB pixel when `*channels` is 4. `entryAlpha` gets an indexed image's
// tRNS chunk.
bool ReadHeader(ReadStructs* structs, MemoryReader* reader, PngErrorState* state, PngImage* image, size_t* channels,
                std::vector<uint8_t>* entryAlpha) {
  png_structp png = structs->png;
  png_infop info = structs->info;
  if (setjmp(state->jump)) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_user_limits(png, kMaxDimension, kMaxDimension);
  png_read_info(png, info);
  int colourType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  image->indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  *channels = image->indexed ? 1 : 3;
  if (image->indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0) png_error(png, "indexed image without a palette");
    for (int i = 0; i < count; ++i) {
      image->palette.push_back(entries[i].red);
      image->palette.push_back(entries[i].green);
      image->palette.push_back(entries[i].blue);
    }
    if (keyed) {
      png_bytep alphas = nullptr;
      int alphaCount = 0;
      png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
      entryAlpha->assign(alphas, alphas + alphaCount);
    }
    if (bitDepth < 8) png_set_packing(png);
  } else {
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      if (bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      png_set_gray_to_rgb(png);
    }
    if (keyed) png_set_tRNS_to_alpha(png);  // a colour key: that colour transparent
    if ((colourType & PNG_COLOR_MASK_ALPHA) || keyed) *channels = 4;
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(image->width) * *channels)
    png_error(png, "unsupported pixel layout");
  return true;
}

// The alpha of each pixel, kept only when some pixel is not opaque.
void TakeAlpha(PngImage* image, size_t channels, const std::vector<uint8_t>& entryAlpha) {
  const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  std::vector<uint8_t> alpha(count, 255);
  if (channels == 4) {
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(&rgb[3 * i], &image->pixels[4 * i], 3);
      alpha[i] = image->pixels[4 * i + 3];
    }
    image->pixels = std::move(rgb);
  } else if (image->indexed) {
    for (size_t i = 0; i < count; ++i)
      if (image->pixels[i] < entryAlpha.size()) alpha[i] = entryAlpha[image->pixels[i]];
  }
  for (uint8_t value : alpha) {
    if (value != 255) {
      image->alpha = std::move(alpha);
      return;
    }
  }
}

bool ReadBody(ReadStructs* structs, PngErrorState* state, png_bytepp rows) {
  png_structp png = structs->png;
  png_infop info = structs->info;
  if (setjmp(state->jump)) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

bool WriteImage(WriteStructs* structs, PngErrorState* state, const PngImage* image, png_colorp palette,
                int paletteEntries, const std::vector<uint8_t>& entryAlpha, png_textp texts, int textCount,
                png_bytepp rows, std::vector<uint8_t>* out) {
  png_structp png = structs->png;
  png_infop info = structs->info;
  if (setjmp(state->jump)) return false;
  png_set_write_fn(png, out, WriteToMemory, FlushMemory);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
               image->indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image->indexed) png_set_PLTE(png, info, palette, paletteEntries);
  if (!entryAlpha.empty()) png_set_tRNS(png, info, entryAlpha.data(), static_cast<int>(entryAlpha.size()), nullptr);
  if (textCount > 0) png_set_text(png, info, texts, textCount);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// libpng allocates a chunk's stated length before it reads the chunk, so a short file whose
// text chunk claims 2 GB would ask for 2 GB. Every chunk up to IEND must lie inside the file.
bool ChunksLieInFile(std::span<const uint8_t> file) {
  constexpr size_t kSignatureBytes = 8, kHeaderBytes = 8, kFrameBytes = 12;  // length, type, ..., checksum
  for (size_t at = kSignatureBytes; file.size() - at >= kHeaderBytes;) {
    const size_t length = size_t{file[at]} << 24 | size_t{file[at + 1]} << 16 | size_t{file[at + 2]} << 8 |
                          file[at + 3];
    if (file.size() - at < kFrameBytes || length > file.size() - at - kFrameBytes) return false;
    if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0) break;
    at += kFrameBytes + length;
  }
  return true;
}

std::string ValidateForWriting(const PngImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > static_cast<int>(kMaxDimension) ||
      image.height > static_cast<int>(kMaxDimension))
    return "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) + " cannot be written";
  size_t channels = image.indexed ? 1 : 3;
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * channels)
    return "pixel data does not match the image size";
  if (!image.indexed) return {};
  size_t entries = image.palette.size() / 3;
  if (entries == 0 || entries > 256 || image.palette.size() % 3 != 0)
    return "an indexed image needs 1 to 256 palette entries of 3 bytes";
  for (uint8_t index : image.pixels)
    if (index >= entries) return "pixel index " + std::to_string(index) + " is past the palette";
  if (!image.alpha.empty() && image.alpha.size() != image.pixels.size()) return "alpha does not match the image size";
  return {};
}

// The tRNS chunk of an indexed image's alpha: up to the last entry that is not opaque. Empty
// when a palette entry would need two alphas (`*mixed` set) or every pixel is opaque.
std::vector<uint8_t> EntryAlpha(const PngImage& image, bool* mixed) {
  *mixed = false;
  if (image.alpha.empty()) return {};
  std::vector<int> alpha(image.palette.size() / 3, -1);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    int& entry = alpha[image.pixels[i]];
    if (entry >= 0 && entry != image.alpha[i]) *mixed = true;
    entry = image.alpha[i];
  }
  std::vector<uint8_t> chunk;
  for (size_t i = 0; i < alpha.size(); ++i)
    if (alpha[i] >= 0 && alpha[i] < 255) {
      chunk.resize(i + 1, 255);
      chunk[i] = static_cast<uint8_t>(alpha[i]);
    }
  return chunk;
}

}  // namespace

Result<std::vector<uint8_t>> EncodePng(const PngImage& image, const std::string& name) {
  if (std::string problem = ValidateForWriting(image); !problem.empty()) return FileError(name, problem);
  if (!image.indexed && !image.alpha.empty()) return FileError(name, "alpha is written for indexed images only");
  bool mixed = false;
  const std::vector<uint8_t> entryAlpha = EntryAlpha(image, &mixed);
  if (mixed) return FileError(name, "a palette entry has pixels of two alphas");
  PngErrorState state;
  WriteStructs structs;
  structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (structs.png) structs.info = png_create_info_struct(structs.png);
  if (!structs.png || !structs.info) return FileError(name, "out of memory");
  std::vector<png_color> palette;
  for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
    palette.push_back(png_color{image.palette[i], image.palette[i + 1], image.palette[i + 2]});
  std::vector<png_text> texts;
  for (const auto& [keyword, text] : image.texts) {
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(keyword.c_str());
    chunk.text = const_cast<char*>(text.c_str());
    chunk.text_length = text.size();
    texts.push_back(chunk);
  }
  size_t rowBytes = static_cast<size_t>(image.width) * (image.indexed ? 1 : 3);
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(image.pixels.data() + y * rowBytes);
  std::vector<uint8_t> out;
  if (!WriteImage(&structs, &state, &image, palette.data(), static_cast<int>(palette.size()), entryAlpha, texts.data(),
                  static_cast<int>(texts.size()), rows.data(), &out))
    return FileError(name, std::string("cannot encode PNG: ") + state.message);
  return out;
}

Result<PngImage> DecodePng(std::span<const uint8_t> file, const std::string& name) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return FileError(name, "not a PNG file");
  if (!ChunksLieInFile(file)) return FileError(name, "bad PNG: a chunk runs past the end of the file");
  PngErrorState state;
  ReadStructs structs;
  structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (structs.png) structs.info = png_create_info_struct(structs.png);
  if (!structs.png || !structs.info) return FileError(name, "out of memory");
  MemoryReader reader{file.data(), file.size(), 0};
  PngImage image;
  size_t channels = 1;
  std::vector<uint8_t> entryAlpha;
  if (!ReadHeader(&structs, &reader, &state, &image, &channels, &entryAlpha))
    return FileError(name, std::string("bad PNG: ") + state.message);
  size_t rowBytes = static_cast<size_t>(image.width) * channels;
  image.pixels.resize(rowBytes * static_cast<size_t>(image.height));
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = image.pixels.data() + y * rowBytes;
  if (!ReadBody(&structs, &state, rows.data())) return FileError(name, std::string("bad PNG: ") + state.message);
  TakeAlpha(&image, channels, entryAlpha);
  png_textp texts = nullptr;
  int count = png_get_text(structs.png, structs.info, &texts, nullptr);
  for (int i = 0; i < count; ++i)
    image.texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
  return image;
}

Status WritePng(const std::filesystem::path& file, const PngImage& image) {
  Result<std::vector<uint8_t>> bytes = EncodePng(image, file.string());
  if (!bytes) return bytes.error();
  return ReplaceFile(file, *bytes);
}

Result<PngImage> ReadPng(const std::filesystem::path& file) {
  Result<std::vector<uint8_t>> bytes = ReadWholeFile(file, kMaxPngFileBytes);
  if (!bytes) return bytes.error();
  return DecodePng(*bytes, file.string());
}

}  // namespace tileeng
