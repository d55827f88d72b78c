// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/data_tool_cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tileeng_version.h"
#include "tools/conversions.h"
#include "tools/game_build.h"
#include "tools/game_check.h"
#include "tools/icon_picture.h"
#include "tools/png_assets.h"
#include "tools/tiled_export.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"
#include "tools/world_render.h"

namespace tileeng::datatool {

namespace {

constexpr const char* kPaletteHelp = "colours: zk.pal, or palette.txt (a name ending in .txt)";
constexpr const char* kNearestHelp = "take the nearest colour of the palette for a colour it does not have";

// Adds a subcommand of two file arguments that runs `convert` on them.
CLI::App* AddConversion(CLI::App& app, std::function<int()>& run, const char* name, const char* description,
                        const char* inName, const char* outName,
                        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> convert,
                        std::vector<std::string>& files) {
  CLI::App* command = app.add_subcommand(name, description);
  // The option keeps a reference to the string in `files` and fills it during the parse, so
  // `files` must outlive the parse and must not be resized once options are bound to it.
  command->add_option(inName, files.at(0), "input file")->required();
  command->add_option(outName, files.at(1), "output file")->required();
  // CLI11 calls this while parsing, long after AddConversion has returned. `convert` is therefore
  // captured by copy, while `run` and `files` are references to variables of the caller that still
  // exist then.
  command->callback([&run, &files, convert] {
    // The callback only stores the work. RunDataTool starts it after the whole command line has
    // been accepted, so a bad argument can't leave a conversion half done.
    run = [&files, convert] {
      convert(files.at(0), files.at(1));
      // Converters report failure by throwing, so coming back from one means success.
      return 0;
    };
  });
  // Returned so that the caller can add the options that only some conversions have, such as
  // --palette.
  return command;
}

}  // namespace

// Works in two stages: the parse picks a subcommand, whose callback puts its work into `run`, and
// then `run` is called. Errors of the first stage give kBadCommandLine, those of the second give
// 1.
int RunDataTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"tileeng-data: builds, converts and checks the data of Veltmoor, the tile-engine game"};
  // Exactly one subcommand per command line. This is what lets all of them share `run`, `files`,
  // `palette` and `nearest`.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("tileeng-data ") + kVersionText, "Show the version and stop");
  std::function<int()> run;
  // Two slots serve every subcommand, and both exist before the first option is bound. Adding a
  // third with push_back further down could move the strings and leave the earlier options
  // pointing at freed memory.
  std::vector<std::string> files(2);

  CLI::App* build = app.add_subcommand("build", "compile the sources of SRC_DIR into the game directory GAME_DIR");
  build->add_option("SRC_DIR", files.at(0), "source directory (palette.txt, map.txt or world.tmx, images/, backdrop/)")
      ->required();
  build->add_option("GAME_DIR", files.at(1), "game directory to write")->required();
  build->callback([&] {
    // Everything is captured by reference, which holds because `run` is called before this
    // function returns.
    run = [&] {
      BuildGameDirectory(files.at(0), files.at(1), out);
      return 0;
    };
  });

  // Images have no palette of their own: both ways need the palette they are shown in.
  std::string palette;
  bool nearest = false;
  // A lambda and not a value: `nearest` is still false while the commands are being declared and
  // gets its final value in the parse, so the choice has to be made when the conversion runs.
  auto match = [&nearest] { return nearest ? ColourMatch::Nearest : ColourMatch::Exact; };
  // Here the palette's path goes to the converter as it is. The other commands that take --palette
  // call ReadAnyPalette inside their lambdas, which is again after the parse has filled `palette`.
  AddConversion(
      app, run, "mdt2png", "image file (.mdt) to an indexed 16 x 16 PNG", "IN.mdt", "OUT.png",
      [&](const auto& in, const auto& png) { ImageToPng(in, png, palette); }, files)
      ->add_option("--palette", palette, kPaletteHelp)
      ->required();
  CLI::App* pngToImage = AddConversion(
      app, run, "png2mdt",
      "16 x 16 PNG (indexed, grey or RGB) to an image file (.mdt), its colours matched to --palette", "IN.png",
      "OUT.mdt", [&](const auto& png, const auto& image) { PngToImage(png, image, ReadAnyPalette(palette), match()); },
      files);
  pngToImage->add_option("--palette", palette, kPaletteHelp)->required();
  pngToImage->add_flag("--nearest", nearest, kNearestHelp);
  AddConversion(
      app, run, "txt2png", "text pixel art (images/NAME.txt) to an indexed 16 x 16 PNG that keeps the text", "IN.txt",
      "OUT.png", [&](const auto& text, const auto& png) { PixelArtToPng(text, png, ReadAnyPalette(palette)); }, files)
      ->add_option("--palette", palette, kPaletteHelp)
      ->required();
  CLI::App* pngToText = AddConversion(
      app, run, "png2txt", "16 x 16 PNG to text pixel art, its colours matched to --palette", "IN.png", "OUT.txt",
      [&](const auto& png, const auto& text) { PngToPixelArt(png, text, ReadAnyPalette(palette), match()); }, files);
  pngToText->add_option("--palette", palette, kPaletteHelp)->required();
  pngToText->add_flag("--nearest", nearest, kNearestHelp);
  AddConversion(app, run, "nif2png", "battle picture (.nif) to an indexed 320 x 200 PNG", "IN.nif", "OUT.png",
                PictureToPng, files);
  // A picture holds its palette: the PNG's, unless --palette gives it.
  CLI::App* pngToPicture = AddConversion(
      app, run, "png2nif",
      "320 x 200 PNG to a battle picture (.nif) with the PNG's palette, or any PNG's colours matched to --palette",
      "IN.png", "OUT.nif",
      [&](const auto& png, const auto& picture) {
        // An empty `palette` means that --palette was not given: `png2nif A.png B.nif` passes
        // nullopt and the picture keeps the PNG's own colours.
        PngToPicture(png, picture, palette.empty() ? std::nullopt : std::optional(ReadAnyPalette(palette)), match());
      },
      files);
  CLI::Option* picturePalette = pngToPicture->add_option("--palette", palette, kPaletteHelp);
  // Without a palette there is nothing to take the nearest colour from, so --nearest alone is
  // refused as a bad command line. The other commands with this flag require --palette anyway.
  pngToPicture->add_flag("--nearest", nearest, kNearestHelp)->needs(picturePalette);
  AddConversion(app, run, "pal2gpl", "palette file (zk.pal) to a GIMP palette", "IN.pal", "OUT.gpl", PaletteToGimp,
                files);
  AddConversion(app, run, "gpl2pal", "GIMP palette to a palette file (zk.pal)", "IN.gpl", "OUT.pal", GimpToPalette,
                files);

  bool wholeGrid = false;
  CLI::App* render = app.add_subcommand("render", "the whole world map of GAME_DIR, with the hero, to a PNG");
  render->add_option("GAME_DIR", files.at(0), "game directory")->required();
  render->add_option("OUT.png", files.at(1), "PNG to write")->required();
  render->add_flag("--whole-grid", wholeGrid, "all columns and rows -11 to 100, not only the filled area");
  render->callback([&] {
    run = [&] {
      // The arguments are evaluated first, so the map is loaded and drawn in full before the PNG
      // is touched; a game directory that does not load leaves an existing PNG as it was.
      WritePngFile(files.at(1), RenderWorld(LoadWorldAssets(files.at(0)), wholeGrid));
      return 0;
    };
  });

  int size = 0;
  CLI::App* icon = app.add_subcommand("icon", "the program's icon, the hero on grass, as a SIZE x SIZE PNG");
  icon->add_option("GAME_DIR", files.at(0), "game directory")->required();
  // Positional arguments are taken in the order they are added, here GAME_DIR, SIZE, OUT.png. The
  // parser only makes sure that SIZE is a whole number and hands it to RenderIcon unchanged.
  icon->add_option("SIZE", size, "width and height in pixels, a multiple of 16")->required();
  icon->add_option("OUT.png", files.at(1), "PNG to write")->required();
  icon->callback([&] {
    run = [&] {
      WritePngFile(files.at(1), RenderIcon(files.at(0), size));
      return 0;
    };
  });

  int factor = 1;
  CLI::App* enlarge = app.add_subcommand("enlarge", "a PNG with each pixel as FACTOR x FACTOR pixels");
  enlarge->add_option("IN.png", files.at(0), "indexed or RGB PNG")->required();
  // Both ends are allowed. A factor of 0 or 17 fails in the parse, so it ends with kBadCommandLine
  // and not with 1.
  enlarge->add_option("FACTOR", factor, "1 to 16")->required()->check(CLI::Range(1, 16));
  enlarge->add_option("OUT.png", files.at(1), "PNG to write")->required();
  enlarge->callback([&] {
    run = [&] {
      EnlargePngFile(files.at(0), factor, files.at(1));
      return 0;
    };
  });

  CLI::App* tiledExport = app.add_subcommand("tiled-export",
                                             "the world of GAME_DIR as OUT_DIR/world.tmx and its tileset, for Tiled");
  tiledExport->add_option("GAME_DIR", files.at(0), "game directory")->required();
  tiledExport->add_option("OUT_DIR", files.at(1), "directory to write world.tmx, tiles.tsx and tiles.png into")
      ->required();
  tiledExport->callback([&] {
    run = [&] {
      ExportTiledWorld(files.at(0), files.at(1));
      return 0;
    };
  });
  CLI::App* tiledImport = app.add_subcommand("tiled-import",
                                             "a Tiled map (.tmx, .json, .tmj) as the world map of GAME_DIR");
  // The slots are the other way round from tiled-export: the map is the input in slot 0 and the
  // game directory is what gets written.
  tiledImport->add_option("MAP", files.at(0), "Tiled map")->required();
  tiledImport->add_option("GAME_DIR", files.at(1), "game directory whose maps/main1.map to write")->required();
  tiledImport->callback([&] {
    run = [&] {
      ImportTiledWorld(files.at(0), files.at(1));
      return 0;
    };
  });

  CLI::App* check = app.add_subcommand("check", "report every problem of the game directory GAME_DIR");
  check->add_option("GAME_DIR", files.at(0), "game directory")->required();
  check->callback([&] {
    run = [&] {
      std::vector<std::string> problems = CheckGameDirectory(files.at(0));
      for (const std::string& problem : problems) out << problem << "\n";
      for (const std::string& warning : CheckGameWarnings(files.at(0))) out << warning << "\n";
      if (problems.empty()) out << "ok\n";
      // Only problems decide the status. A directory with two warnings and no problem prints both
      // warnings, then "ok", and gives 0.
      return problems.empty() ? 0 : 1;
    };
  });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help is a success; any other error in the arguments is a bad command line.
    return app.exit(error, out, err) == 0 ? 0 : kBadCommandLine;
  }
  try {
    // Calling an empty std::function would throw, hence the test.
    return run ? run() : 0;
  } catch (const ToolError& error) {
    // The text already names the file concerned, so it is printed without a prefix.
    err << error.what() << "\n";
  } catch (const std::exception& error) {
    // Other exceptions, such as running out of memory, name no file; the program's name shows
    // where the message comes from.
    err << "tileeng-data: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace tileeng::datatool
