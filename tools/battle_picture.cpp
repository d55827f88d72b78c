// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/battle_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tileeng::datatool {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Rgb {
  double r, g, b;
};

// A run of palette entries blending from one colour to another: the scene's layers are each
// shaded within one ramp, so a gradient is a number from 0 (first entry) to 1 (last entry).
struct Ramp {
  int first;
  int count;
  Rgb from;
  Rgb to;
};

constexpr Ramp kSky{32, 32, {4, 6, 20}, {60, 38, 22}};         // night blue down to amber
constexpr Ramp kCloud{64, 8, {30, 18, 30}, {63, 46, 40}};      // undersides lit pink
constexpr Ramp kSun{72, 8, {63, 44, 18}, {63, 63, 50}};        // the low sun
constexpr Ramp kFarHills{80, 16, {22, 16, 34}, {42, 30, 44}};  // hazy violet mountains
constexpr Ramp kSnow{96, 8, {40, 36, 48}, {60, 56, 60}};       // their caps
constexpr Ramp kForest{104, 16, {2, 8, 6}, {18, 30, 12}};      // the forest edge
constexpr Ramp kField{120, 24, {8, 18, 6}, {30, 44, 14}};      // grass, far to near
constexpr Ramp kPath{144, 16, {20, 14, 8}, {46, 36, 22}};      // the trodden way
constexpr Ramp kBeast{160, 16, {4, 2, 8}, {34, 20, 40}};       // the beast, shadow to rim light
constexpr Ramp kGlow{176, 8, {40, 4, 2}, {63, 60, 30}};        // its eyes
constexpr Ramp kBone{184, 8, {30, 26, 20}, {60, 58, 50}};      // horns' tips, teeth and claws

// Ordered dither thresholds, so a ramp of 16 entries still draws a smooth gradient.
constexpr std::array<std::array<int, 4>, 4> kBayer{{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

uint8_t Shade(const Ramp& ramp, double t, int x, int y) {
  const double threshold = (kBayer[static_cast<size_t>(y & 3)][static_cast<size_t>(x & 3)] + 0.5) / 16.0;
  const int step = static_cast<int>(std::floor(std::clamp(t, 0.0, 1.0) * (ramp.count - 1) + threshold));
  return static_cast<uint8_t>(ramp.first + std::clamp(step, 0, ramp.count - 1));
}

// A fixed hash of a pixel position: the scene's texture, identical on every build.
uint32_t Hash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
double Hash01(int x, int y, uint32_t salt) { return (Hash(x, y, salt) & 0xffffu) / 65535.0; }

class Scene {
 public:
  Scene() {
    picture_.pixels.fill(0);
    picture_.palette.fill(0);
    BuildPalette();
  }

  void Draw() {
    DrawSky();
    DrawMountains();
    DrawField();
    DrawForestEdge();
    DrawBeast();
  }

  BattlePicture Take() { return picture_; }

 private:
  static constexpr int kHorizon = 124;
  static constexpr int kFieldTop = 140;

  void Set(int x, int y, uint8_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) picture_.pixels[static_cast<size_t>(y * kWidth + x)] = colour;
  }

  void SetColour(int index, Rgb c) {
    auto component = [](double v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 63)); };
    const size_t at = static_cast<size_t>(index) * 3;
    picture_.palette[at] = component(c.r);
    picture_.palette[at + 1] = component(c.g);
    picture_.palette[at + 2] = component(c.b);
  }

  void SetRamp(const Ramp& ramp) {
    for (int i = 0; i < ramp.count; ++i) {
      const double t = ramp.count > 1 ? static_cast<double>(i) / (ramp.count - 1) : 0.0;
      SetColour(ramp.first + i,
                {ramp.from.r + (ramp.to.r - ramp.from.r) * t, ramp.from.g + (ramp.to.g - ramp.from.g) * t,
                 ramp.from.b + (ramp.to.b - ramp.from.b) * t});
    }
  }

  void BuildPalette() {
    // 16 to 31 and the unused entries from 192 up: a neutral grey ramp like the game's.
    for (int i = 16; i < 32; ++i) SetColour(i, {2.0 + (i - 16) * 3.9, 2.0 + (i - 16) * 3.9, 3.0 + (i - 16) * 3.9});
    for (int i = 192; i < 256; ++i) SetColour(i, {(i - 192) * 0.98, (i - 192) * 0.98, (i - 192) * 0.98});
    SetColour(0, {0, 0, 0});
    SetColour(15, {63, 63, 63});
    SetColour(25, {20, 20, 22});
    SetColour(27, {34, 34, 36});
    SetColour(29, {48, 48, 50});
    for (const Ramp& ramp : {kSky, kCloud, kSun, kFarHills, kSnow, kForest, kField, kPath, kBeast, kGlow, kBone})
      SetRamp(ramp);
  }

  // Sky: a dusk gradient with a warm glow round the setting sun and a few long clouds. The top
  // left, behind the command panel, stays a plain gradient.
  static constexpr int kSunX = 118;
  static constexpr int kSunY = 92;

  void DrawSky() {
    for (int y = 0; y < kHorizon; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double dx = x - kSunX;
        const double dy = (y - kSunY) * 1.6;
        const double glow = 0.35 * std::exp(-(dx * dx + dy * dy) / (2.0 * 55.0 * 55.0));
        const double t = std::pow(static_cast<double>(y) / kHorizon, 1.4) + glow;
        Set(x, y, Shade(kSky, t, x, y));
      }
    }
    for (int y = kSunY - 11; y <= kSunY + 11; ++y)
      for (int x = kSunX - 11; x <= kSunX + 11; ++x) {
        const double d = std::hypot(x - kSunX, y - kSunY);
        if (d <= 10.5) Set(x, y, Shade(kSun, 1.0 - d / 12.0, x, y));
      }
    struct Streak {
      int y, x0, x1;
      double thickness;
    };
    for (const Streak s :
         {Streak{36, 150, 300, 3.2}, Streak{55, 90, 260, 4.2}, Streak{76, 30, 200, 3.4}, Streak{64, 220, 330, 2.6}}) {
      for (int x = s.x0; x < s.x1; ++x) {
        const double along = static_cast<double>(x - s.x0) / (s.x1 - s.x0);
        const double swell = std::sin(along * std::numbers::pi) * (0.7 + 0.3 * std::sin(x * 0.09 + s.y));
        const double half = s.thickness * swell;
        for (int y = s.y - 4; y <= s.y + 4; ++y) {
          const double off = (y - s.y) / std::max(half, 0.01);
          if (std::abs(off) > 1.0) continue;
          Set(x, y, Shade(kCloud, 0.35 + 0.55 * (off + 1.0) / 2.0 + 0.2 * (1.0 - along), x, y));
        }
      }
    }
  }

  // Two ranges of mountains, the far one paler; the near ridges carry snow.
  static double FarRidge(int x) {
    return 96 + 9 * std::sin(x * 0.021 + 1.0) + 6 * std::sin(x * 0.057 + 2.0) + 2.5 * std::sin(x * 0.17);
  }
  static double NearRidge(int x) {
    return 108 + 7 * std::sin(x * 0.033 + 4.0) + 5 * std::sin(x * 0.081) + 2 * std::sin(x * 0.23 + 1.0);
  }

  void DrawMountains() {
    for (int x = 0; x < kWidth; ++x) {
      const double far = FarRidge(x);
      const double farSlope = FarRidge(x + 1) - FarRidge(x - 1);
      for (int y = static_cast<int>(std::ceil(far)); y < kHorizon; ++y) {
        const double depth = (y - far) / (kHorizon - far + 1.0);
        const double lit = std::clamp(farSlope * 0.12, -0.12, 0.25);  // slopes facing the sun on the left are lit
        Set(x, y, Shade(kFarHills, 0.75 - 0.35 * depth + lit, x, y));
        if (y - far < 2.5 && far < 92) Set(x, y, Shade(kSnow, 0.6 + lit, x, y));
      }
      const double near = NearRidge(x);
      const double nearSlope = NearRidge(x + 1) - NearRidge(x - 1);
      for (int y = static_cast<int>(std::ceil(near)); y < kFieldTop; ++y) {
        const double depth = (y - near) / (kFieldTop - near + 1.0);
        const double lit = std::clamp(nearSlope * 0.12, -0.1, 0.22);
        Set(x, y, Shade(kFarHills, 0.35 - 0.3 * depth + lit, x, y));
        if (y - near < 2.0 && near < 104) Set(x, y, Shade(kSnow, 0.3 + lit, x, y));
      }
    }
  }

  // The field: darker and hazier towards the forest, with grass tufts and a trodden way that
  // winds from the bottom towards the beast.
  static double PathCentre(int y) { return 150.0 + (kHeight - y) * 0.55 + 7.0 * std::sin(y * 0.07); }

  void DrawField() {
    for (int y = kFieldTop - 6; y < kHeight; ++y) {
      const double near = static_cast<double>(y - (kFieldTop - 6)) / (kHeight - kFieldTop + 6);
      const double halfWidth = 2.0 + near * 16.0;
      for (int x = 0; x < kWidth; ++x) {
        double t = 0.15 + 0.65 * near;
        const bool calm = x < 80 && y > 140;  // behind the status panel
        const double tuft = Hash01(x, y, 1);
        if (!calm && tuft > 0.93)
          t += 0.25 * near + 0.1;
        else if (tuft < 0.05)
          t -= 0.18;
        uint8_t colour = Shade(kField, t, x, y);
        const double fromPath = std::abs(x - PathCentre(y));
        if (fromPath < halfWidth)
          colour = Shade(kPath, 0.3 + 0.55 * near - 0.25 * (fromPath / halfWidth) + (tuft - 0.5) * 0.2, x, y);
        Set(x, y, colour);
      }
    }
  }

  // A line of tree crowns between the mountains and the field, lit from the sun on the left.
  void DrawForestEdge() {
    for (int k = -1; k < kWidth / 6 + 2; ++k) {
      const int cx = k * 6 + static_cast<int>(Hash(k, 0, 7) % 4);
      const double radius = 5.0 + (Hash(k, 1, 7) % 40) / 10.0;
      const double cy = kFieldTop - 10.0 + 3.0 * std::sin(k * 0.7) - (Hash(k, 2, 7) % 5);
      for (int y = static_cast<int>(cy - radius); y <= kFieldTop; ++y) {
        for (int x = cx - static_cast<int>(radius) - 1; x <= cx + static_cast<int>(radius) + 1; ++x) {
          const double dx = x - cx;
          const double dy = y - cy;
          if (y < cy && dx * dx + dy * dy > radius * radius) continue;
          const double bottom = kFieldTop - 2.0 + 2.0 * std::sin(x * 0.3);
          if (y > bottom) continue;
          const double light = y < cy ? (-dx - dy) / (2.0 * radius) : -0.4;
          Set(x, y, Shade(kForest, 0.45 + 0.45 * light + (Hash01(x, y, 3) - 0.5) * 0.25, x, y));
        }
      }
    }
  }

  // The beast: a horned, hunched shape on the right of the picture, its edges facing the sun
  // caught in a violet rim light, with glowing eyes, pale teeth and claws.
  struct Blob {
    double cx, cy, rx, ry;
  };

  static bool Inside(const Blob& b, double x, double y) {
    const double dx = (x - b.cx) / b.rx;
    const double dy = (y - b.cy) / b.ry;
    return dx * dx + dy * dy <= 1.0;
  }

  // A limb or horn: a thick segment whose radius runs from r0 at its start to r1 at its end.
  struct Limb {
    double x0, y0, x1, y1, r0, r1;
  };

  // How far along the limb the point lies (0 to 1), or a negative number when it is outside.
  static double AlongLimb(const Limb& l, double x, double y) {
    const double dx = l.x1 - l.x0;
    const double dy = l.y1 - l.y0;
    const double t = std::clamp(((x - l.x0) * dx + (y - l.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double d = std::hypot(x - (l.x0 + t * dx), y - (l.y0 + t * dy));
    return d <= l.r0 + (l.r1 - l.r0) * t ? t : -1.0;
  }

  void DrawBeast() {
    const std::array<Blob, 5> body{{{258, 142, 36, 40},  // hunched trunk
                                    {258, 82, 22, 20},   // head
                                    {258, 99, 14, 9},    // jaw
                                    {226, 114, 18, 14},  // shoulders
                                    {290, 114, 18, 14}}};
    const std::array<Limb, 6> limbs{{{220, 118, 204, 148, 10, 8},  // arms, bent at the elbow
                                     {204, 148, 211, 176, 8, 6},
                                     {296, 118, 312, 148, 10, 8},
                                     {312, 148, 305, 176, 8, 6},
                                     {246, 170, 242, 190, 11, 9},  // legs
                                     {270, 170, 274, 190, 11, 9}}};
    const std::array<std::array<Limb, 2>, 2> horns{{{{{244, 70, 228, 56, 5, 3}, {228, 56, 222, 28, 3, 0.6}}},
                                                    {{{272, 70, 288, 56, 5, 3}, {288, 56, 294, 28, 3, 0.6}}}}};
    std::vector<uint8_t> mask(kWidth * kHeight, 0);       // 1 body, 2 horn
    std::vector<uint8_t> hornAlong(kWidth * kHeight, 0);  // how far out along its horn, 0 to 255
    for (int y = 0; y < kHeight; ++y)
      for (int x = 180; x < kWidth; ++x) {
        const size_t at = static_cast<size_t>(y * kWidth + x);
        if (std::any_of(body.begin(), body.end(), [&](const Blob& b) { return Inside(b, x, y); }) ||
            std::any_of(limbs.begin(), limbs.end(), [&](const Limb& l) { return AlongLimb(l, x, y) >= 0; })) {
          mask[at] = 1;
          continue;
        }
        for (const auto& horn : horns)
          for (size_t part = 0; part < horn.size(); ++part) {
            const double along = AlongLimb(horn[part], x, y);
            if (along < 0) continue;
            mask[at] = 2;
            hornAlong[at] = static_cast<uint8_t>((static_cast<double>(part) + along) * 127.0);
          }
      }
    auto in = [&](int x, int y) {
      return x >= 0 && x < kWidth && y >= 0 && y < kHeight && mask[static_cast<size_t>(y * kWidth + x)] != 0;
    };
    // its shadow on the grass
    for (int y = 184; y < kHeight; ++y)
      for (int x = 190; x < kWidth; ++x)
        if (Inside({258, 194, 62, 8}, x, y)) Set(x, y, Shade(kField, 0.02, x, y));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 180; x < kWidth; ++x) {
        const size_t at = static_cast<size_t>(y * kWidth + x);
        if (mask[at] == 0) continue;
        const bool rim = !in(x - 2, y) || !in(x - 1, y - 2);
        if (mask[at] == 2) {
          const double along = hornAlong[at] / 255.0;
          Set(x, y,
              along > 0.55 ? Shade(kBone, along - 0.3 + (rim ? 0.25 : 0.0), x, y)
                           : Shade(kBeast, 0.3 + (rim ? 0.45 : 0.0) + along * 0.3, x, y));
          continue;
        }
        const double height = static_cast<double>(kHeight - y) / kHeight;
        double t = 0.08 + 0.22 * height + (Hash01(x, y, 5) - 0.5) * 0.12;
        if (rim)
          t += 0.55;
        else if (!in(x - 4, y) || !in(x, y - 4))
          t += 0.22;
        else if (!in(x + 2, y))
          t -= 0.1;
        Set(x, y, Shade(kBeast, t, x, y));
      }
    }
    // glowing eyes, slanted, with a halo
    for (const int ex : {249, 267}) {
      const double slant = ex < 258 ? 0.35 : -0.35;
      for (int y = 70; y <= 90; ++y)
        for (int x = ex - 9; x <= ex + 9; ++x) {
          const double dx = x - ex;
          const double d = std::hypot(dx / 2.6, (y - 80) - slant * dx);
          if (d < 1.2)
            Set(x, y, Shade(kGlow, 1.0, x, y));
          else if (d < 3.2 && in(x, y))
            Set(x, y, Shade(kGlow, 0.75 - (d - 1.2) * 0.3, x, y));
        }
    }
    // teeth along the mouth
    for (int x = 247; x <= 269; ++x) {
      const int tooth = (x - 247) % 5;
      const int length = tooth == 2 ? 4 : (tooth == 1 || tooth == 3 ? 2 : 0);
      Set(x, 97, Shade(kBeast, 0.0, x, 97));
      for (int dy = 1; dy <= length; ++dy) Set(x, 97 + dy, Shade(kBone, 0.9 - dy * 0.15, x, 97 + dy));
    }
    // claws at the ends of the arms
    for (const int cx : {211, 305})
      for (int k = -1; k <= 1; ++k)
        for (int dy = 0; dy < 6; ++dy)
          Set(cx + k * 4 + (dy > 2 ? k : 0), 180 + dy, Shade(kBone, 0.85 - dy * 0.12, cx, 180 + dy));
  }

  BattlePicture picture_{};
};

}  // namespace

BattlePicture GenerateBattlePicture() {
  Scene scene;
  scene.Draw();
  return scene.Take();
}

}  // namespace tileeng::datatool
