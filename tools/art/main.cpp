/*
 * Command-line entry point that loads three font weights from a folder fixed at build time, then
 * chooses a job by its arguments: writing the background and every strip image into a folder,
 * writing one preview image at a given scale with an optional value and crop, or writing a montage
 * of one named strip's frames. Any exception from loading fonts or drawing ends the run with its
 * message and status 1. Arguments that match no job print usage and return 2.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/art/Images.h"
#include "tools/art/Preview.h"
#include "tools/art/Text.h"

#ifndef TAVREL_ART_FONT_DIR
// Can be overridden at build time; the three .ttf files are looked up directly inside this folder.
#define TAVREL_ART_FONT_DIR "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
#endif

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tavrel-art <output folder>\n"
               "       tavrel-art --preview <out.png> <draw scale> [<normalised value> [x y w h]]\n"
               "       tavrel-art --frames <image name> <out.png> [columns]\n"
               "  the preview crop is in points of the editor\n");
  return 2;
}

int writeAll(const art::Fonts& fonts, const std::string& folder) {
  std::filesystem::create_directories(folder);
  // The background is written first, with false as the second argument, while strips pass true.
  // The first failed write returns 1 and leaves any files already written.
  if (!art::drawBackground(fonts).writePng(folder + "/BG.png", false)) return 1;
  for (const art::StripSpec& layout : art::allStrips())
    if (!art::drawStrip(layout).writePng(folder + "/" + std::string(layout.file), true)) return 1;
  return 0;
}

int writePreview(const art::Fonts& fonts, int argc, char** argv) {
  const std::string out = argv[2];
  const double scale = std::atof(argv[3]);
  std::optional<double> value;
  if (argc > 4) value = std::atof(argv[4]);
  art::Canvas preview = art::drawPreview(fonts, scale, value);
  // A crop needs all four of x y w h, and main lets only 4, 5 or 9 arguments through. Points are
  // multiplied by the draw scale and truncated: scale 2 turns x 10, w 50 into columns 20 to 120.
  if (argc == 9) {
    const double perPoint = scale;
    const int x = static_cast<int>(std::atof(argv[5]) * perPoint);
    const int y = static_cast<int>(std::atof(argv[6]) * perPoint);
    const int w = static_cast<int>(std::atof(argv[7]) * perPoint);
    const int h = static_cast<int>(std::atof(argv[8]) * perPoint);
    preview = preview.crop({x, y, x + w, y + h});
  }
  return preview.writePng(out, false) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string dir = TAVREL_ART_FONT_DIR;
    const art::Font regular(dir + "/Roboto-Regular.ttf");
    const art::Font medium(dir + "/Roboto-Medium.ttf");
    const art::Font bold(dir + "/Roboto-Bold.ttf");
    const art::Fonts fonts{regular, medium, bold};
    // A lone argument that begins with '-' is not taken as a folder and falls through to usage.
    if (argc == 2 && argv[1][0] != '-') return writeAll(fonts, argv[1]);
    if (argc >= 4 && std::string(argv[1]) == "--preview" && (argc <= 5 || argc == 9))
      return writePreview(fonts, argc, argv);
    if (argc >= 4 && std::string(argv[1]) == "--frames") {
      // An image name that matches no strip falls through to usage. Columns default to 8, and atoi
      // gives 0 for text that is not a number.
      for (const art::StripSpec& layout : art::allStrips())
        if (layout.file == argv[2])
          return art::drawMontage(layout, argc > 4 ? std::atoi(argv[4]) : 8).writePng(argv[3], false) ? 0 : 1;
    }
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrel-art: %s\n", e.what());
    return 1;
  }
}
