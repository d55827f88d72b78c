// SPDX-License-Identifier: GPL-2.0-or-later
// check on any game directory: a good one (built once from data/) changed by the operations
// the input spells out: files written, removed, made directories, linked or renamed to another
// case, at the game's own paths in any case. The check changes nothing, reports nothing for
// the unchanged directory, names a path inside the directory in every problem, and reports
// nothing only for a directory the game starts from and whose battle picture it can load.
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "assets/game_layout.h"
#include "core/game.h"
#include "fuzz_support.h"
#include "support/fake_machine.h"
#include "tools/game_build.h"
#include "tools/game_check.h"
#include "tools/game_files.h"
#include "ui/screens.h"

namespace tileeng::fuzz {
namespace {

namespace fs = std::filesystem;

fs::path Base() { return ScratchDirectory() / "base"; }
fs::path Work() { return ScratchDirectory() / "work"; }

// The places the check looks at, relative to the game directory.
std::vector<fs::path> GamePaths() {
  std::vector<fs::path> paths = {"",
                                 datatool::kMapFile.parent_path(),
                                 datatool::kMapFile,
                                 datatool::kImageDirectory,
                                 datatool::kPictureFile.parent_path().parent_path(),
                                 datatool::kPictureFile.parent_path(),
                                 datatool::kPictureFile,
                                 datatool::kPaletteFile,
                                 datatool::kSavedDirectory};
  for (int slot = 0; slot < kImageSlotCount; ++slot) paths.push_back(datatool::ImagePath(slot));
  return paths;
}

// `path` with the case of its letters turned where `mask` has a bit, letter by letter.
fs::path TurnCase(const fs::path& path, uint8_t mask) {
  std::string text = path.string();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!((mask >> (i % 8)) & 1)) continue;
    if (c >= 'a' && c <= 'z')
      text[i] = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      text[i] = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The input, read from the front.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool empty() const { return at_ >= bytes_.size(); }
  uint8_t Byte() { return empty() ? 0 : bytes_[at_++]; }
  std::span<const uint8_t> Bytes(size_t count) {
    count = std::min(count, bytes_.size() - std::min(at_, bytes_.size()));
    std::span<const uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Every entry below `root`, links not followed: kind and size by relative path.
std::map<std::string, std::pair<int, uintmax_t>> Listing(const fs::path& root) {
  std::map<std::string, std::pair<int, uintmax_t>> entries;
  std::error_code ec;
  const fs::file_status top = fs::symlink_status(root, ec);
  entries[""] = {static_cast<int>(top.type()), 0};
  if (!fs::is_directory(top)) return entries;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    const uintmax_t size = fs::is_regular_file(status) ? it->file_size(ec) : 0;
    entries[it->path().lexically_relative(root).string()] = {static_cast<int>(status.type()), size};
  }
  return entries;
}

// One operation of the input: what, where, and its bytes. Files are replaced, never written
// into, as the work directory shares them with the base by hard links.
void Apply(Reader& in, const std::vector<fs::path>& paths) {
  const uint8_t op = in.Byte();
  const fs::path relative = TurnCase(paths[in.Byte() % paths.size()], in.Byte());
  const fs::path at = Work() / relative;
  const size_t length = in.Byte();
  const std::span<const uint8_t> bytes = in.Bytes(op & 0x80 ? length * 256 : length);
  std::error_code ec;
  switch (op % 5) {
    case 0:  // a file of the bytes
      fs::remove_all(at, ec);
      fs::create_directories(at.parent_path(), ec);
      if (fs::is_directory(at.parent_path(), ec)) {
        std::ofstream out(at, std::ios::binary);  // may fail: a link to a directory stays in the way
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      }
      break;
    case 1:
      fs::remove_all(at, ec);
      break;
    case 2:  // an empty directory
      fs::remove_all(at, ec);
      fs::create_directories(at, ec);
      break;
    case 3: {  // a link to another of the places, relative to the work directory
      const fs::path target = paths[length % paths.size()];
      fs::remove_all(at, ec);
      fs::create_symlink(fs::relative(Work() / target, at.parent_path(), ec), at, ec);
      break;
    }
    default:  // renamed to another case
      fs::rename(at, Work() / TurnCase(relative, static_cast<uint8_t>(length)), ec);
      break;
  }
}

// Whether the game starts from `game` and loads its battle picture.
bool GamePlays(const fs::path& game) {
  Hardware hardware;
  testing::FakeMachine machine(hardware);
  Platform platform(hardware, machine, game);
  Game started(platform, MakeScreenHooks());
  try {
    started.StartUp();
    platform.files.ChangeDirectory(layout::kPictureDirectory);
    platform.files.BlockLoadToStoredAddress(std::string(layout::kBattlePicture) +
                                            std::string(layout::kPictureExtension));
    platform.files.ChangeDirectory("\\");
    platform.files.ChangeDirectory(layout::kSavedDirectory);
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "the game stops: %s\n", error.ReportLine().c_str());
    return false;
  }
  return true;
}

struct CheckScene {
  CheckScene() {
    std::ostringstream log;
    datatool::BuildGameDirectory(TILEENG_DATA_SOURCES, Base(), log);
    FUZZ_CHECK(datatool::CheckGameDirectory(Base()).empty());
  }
  const std::vector<fs::path> paths = GamePaths();
};

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  namespace fs = std::filesystem;
  static CheckScene scene;
  std::error_code ec;
  fs::remove_all(Work(), ec);
  fs::copy(Base(), Work(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
  Reader in(bytes);
  bool changed = false;
  for (int ops = 0; !in.empty() && ops < 8; ++ops, changed = true) Apply(in, scene.paths);

  const auto before = Listing(Work());
  const std::vector<std::string> problems = tileeng::datatool::CheckGameDirectory(Work());
  FUZZ_CHECK(Listing(Work()) == before);
  if (!changed) FUZZ_CHECK(problems.empty());
  for (const std::string& problem : problems)
    FUZZ_CHECK(problem.starts_with(Work().string() + "/") || problem.starts_with(Work().string() + ": "));
  if (problems.empty()) FUZZ_CHECK(GamePlays(Work()));
}
