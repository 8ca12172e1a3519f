/*
 * Paints each picture by asking a colour function for the colour at the centre of every pixel. A
 * motif first draws its random choices, then passes Render a lambda that holds copies of them and
 * lays shapes over one another from back to front. Shapes are given as signed distances, which
 * Inside turns into coverage and Mix into a blend with what lies behind. The random values form
 * one sequence per picture, so adding, removing or reordering a draw changes everything drawn
 * after it.
 */
#include "demo_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "demo_random.h"

namespace demo {

namespace {

using testsupport::Pixel;
using testsupport::PixelImage;

// Channels run from 0 for dark to 1 for full. Sums may go above 1 in between; Render clips them at
// the end.
struct Colour {
  double r, g, b;
};

// Clamping t lets callers pass a gradient that runs past its ends, such as a shade measured from a
// crest: above the crest t is negative and the result is simply a.
Colour Mix(const Colour& a, const Colour& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(const Colour& c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

// Does not clip, so light can pile up beyond 1 before later steps darken or cover it.
Colour Add(const Colour& a, const Colour& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Eases from 0 at edge0 to 1 at edge1, with no sudden change at either end. The edges must differ,
// because their difference is the divisor. They may be reversed: from 0.36 to 0.33, x = 0.34 gives
// t = 0.667 and a result of about 0.74.
double Smooth(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Coverage of a shape whose signed distance (negative inside) is `d`, with
// an edge one pixel wide.
double Inside(double d) { return 1 - Smooth(-0.5, 0.5, d); }

struct Circle {
  double x, y, radius;
  Colour colour;
  double alpha;
};

using Painter = std::function<Colour(double x, double y)>;

// The half added to each coordinate samples the middle of the pixel, which the one-pixel edge of
// Inside relies on to look even on both sides.
PixelImage Render(int width, int height, const Painter& paint) {
  PixelImage image(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Colour c = paint(x + 0.5, y + 0.5);
      // Clamps before the cast, since a channel of 1.2 gives 306, which would wrap to 50 in eight
      // bits. The bounds are long because lround returns long and clamp needs one type.
      auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
      image.At(x, y) = Pixel{channel(c.r), channel(c.g), channel(c.b), 255};
    }
  return image;
}

// The exponent keeps the top colour longer: halfway down, 0.5 to the power 1.6 is about 0.33.
// Below horizonY the result stays at the horizon colour.
Colour VerticalSky(const Colour& top, const Colour& horizon, double y, double horizonY) {
  return Mix(top, horizon, std::pow(std::clamp(y / horizonY, 0.0, 1.0), 1.6));
}

PixelImage Sunset(Random& random, int w, int h) {
  static const Colour kPalettes[][3] = {{{0.10, 0.12, 0.35}, {0.98, 0.55, 0.30}, {0.05, 0.22, 0.32}},
                                        {{0.22, 0.10, 0.38}, {0.98, 0.50, 0.55}, {0.12, 0.14, 0.30}},
                                        {{0.08, 0.25, 0.50}, {1.00, 0.78, 0.40}, {0.04, 0.28, 0.38}}};
  // Next() stays below 1, so the index is 0, 1 or 2. The lambda copies only this pointer, which
  // stays valid because the table is static.
  const Colour* palette = kPalettes[static_cast<int>(random.Next() * 3)];
  const double horizon = h * random.Between(0.55, 0.68);
  const double sunX = w * random.Between(0.25, 0.75), radius = h * random.Between(0.06, 0.10);
  // The centre lies 0.2 to 1.2 radii above the horizon, so the sun ranges from partly sunk to just
  // clear of the water.
  const double sunY = horizon - radius * random.Between(0.2, 1.2);
  const Colour sun = {1.0, 0.92, 0.70};
  return Render(w, h, [=](double x, double y) {
    const double d = std::hypot(x - sunX, y - sunY);
    // The sun's disc is painted only in this branch, which cuts it off sharply at the waterline.
    if (y < horizon) {
      Colour sky = VerticalSky(palette[0], palette[1], y, horizon);
      sky = Add(sky, Scale(sun, 0.35 * std::exp(-d / (radius * 2.5))));
      return Mix(sky, sun, Inside(d - radius));
    }
    const double depth = (y - horizon) / (h - horizon);
    Colour sea = Mix(Mix(palette[1], palette[2], 0.6), palette[2], std::sqrt(depth));
    // The reflection widens towards the viewer, from 1.2 radii at the horizon, where depth is 0,
    // to 4.2 at the bottom edge.
    const double spread = radius * (1.2 + 3 * depth);
    // Bright and dark lines alternate down the water between 0 and 1; the inner sine bends them so
    // that they do not look ruled.
    const double ripple = 0.5 + 0.5 * std::sin(y * 0.9 + std::sin(x * 0.05) * 3);
    const double glitter = std::exp(-std::pow((x - sunX) / spread, 2)) * ripple * (1 - depth * 0.7);
    return Add(sea, Scale(sun, 0.55 * glitter));
  });
}

PixelImage Hills(Random& random, int w, int h) {
  const Colour skyTop = {0.45, 0.68, 0.92}, skyLow = {0.85, 0.92, 0.97};
  const Colour greens[] = {{0.55, 0.70, 0.45}, {0.40, 0.62, 0.30}, {0.28, 0.52, 0.22}, {0.18, 0.40, 0.16}};
  struct Layer {
    double base, a1, f1, p1, a2, f2, p2;
  };
  std::vector<Layer> layers;
  // Values in braces are evaluated from left to right, so the draws keep a fixed order. Ordinary
  // function arguments would not promise that, and the same number could then give different
  // hills.
  for (int i = 0; i < 4; ++i)
    layers.push_back({h * (0.45 + 0.13 * i), h * random.Between(0.03, 0.07), random.Between(2, 5) / w,
                      random.Between(0, 6.28), h * random.Between(0.01, 0.02), random.Between(3, 6) / w,
                      random.Between(0, 6.28)});
  std::vector<Circle> clouds;
  for (int i = 0; i < 14; ++i)
    clouds.push_back({w * random.Between(0, 1), h * random.Between(0.08, 0.35), h * random.Between(0.03, 0.07),
                      {1, 1, 1}, 0.8});
  return Render(w, h, [=](double x, double y) {
    Colour c = VerticalSky(skyTop, skyLow, y, h * 0.5);
    double cloud = 0;
    for (const Circle& k : clouds) {
      // Only saves time: a cloud's edge has faded out 3 pixels beyond its radius, so one more than
      // 8 away vertically adds nothing.
      if (std::abs(y - k.y) > k.radius + 8) continue;
      // Shrinking the horizontal distance makes the cloud wider than high. Taking the maximum
      // merges overlapping puffs without making them denser.
      cloud = std::max(cloud, Inside((std::hypot((x - k.x) * 0.6, y - k.y) - k.radius) / 6));
    }
    c = Mix(c, {1, 1, 1}, cloud * 0.85);
    for (size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      const double top = l.base + l.a1 * std::sin(x * l.f1 * 6.28 + l.p1) + l.a2 * std::sin(x * l.f2 * 6.28 + l.p2);
      // Farther layers are mixed more with the sky for haze: 0.35, 0.25, 0.15, then 0.05 for the
      // nearest.
      const Colour ground = Mix(greens[i], skyLow, 0.35 - 0.1 * i);
      const Colour shaded = Mix(ground, Scale(ground, 0.8), (y - top) / (h * 0.3));
      // top - y is negative below the crest, so the layer fills everything down to the bottom and
      // the next, nearer layer paints over it.
      c = Mix(c, shaded, Inside(top - y));
    }
    return c;
  });
}

// A zigzag with period 1: 0 at whole numbers, 1 halfway between them, 0.5 at 0.25. Using floor
// keeps it regular for negative x too.
double Triangle(double x) { return 1 - 2 * std::abs(x - std::floor(x) - 0.5); }

PixelImage Mountains(Random& random, int w, int h) {
  const Colour skyTop = {0.30, 0.28, 0.55}, skyLow = {0.96, 0.70, 0.62};
  const Colour rock[] = {{0.55, 0.50, 0.68}, {0.36, 0.33, 0.52}, {0.20, 0.19, 0.34}};
  double phase[3][3];
  for (auto& layer : phase)
    for (double& p : layer) p = random.Next();
  return Render(w, h, [=](double x, double y) {
    Colour c = VerticalSky(skyTop, skyLow, y, h * 0.65);
    for (int i = 0; i < 3; ++i) {
      const double u = x / w;
      // The weights add up to 1, so ridge stays between 0 and 1, with large peaks from the first
      // term and finer teeth from the others.
      const double ridge = 0.5 * Triangle(u * (2 + i) + phase[i][0]) + 0.3 * Triangle(u * (5 + 2 * i) + phase[i][1]) +
                           0.2 * Triangle(u * (11 + 3 * i) + phase[i][2]);
      // The farthest range has its crest between 0.24 and 0.62 of the height, the nearest between
      // 0.64 and 0.86, so the nearer ones leave the peaks behind them visible.
      const double top = h * (0.62 + 0.12 * i) - ridge * h * (0.38 - 0.08 * i);
      Colour face = Mix(rock[i], skyLow, 0.25 - 0.1 * i);
      // Snow above a ragged line on the farthest range.
      if (i == 0) face = Mix(face, {0.97, 0.96, 1.0}, Smooth(h * 0.36, h * 0.33, y + h * 0.015 * std::sin(x * 0.09)));
      c = Mix(c, face, Inside(top - y));
    }
    return c;
  });
}

// Adds a soft point of light centred at (x, y) to the picture.
void AddStar(PixelImage& image, double x, double y, double radius, double brightness) {
  // Seven pixels each way are enough for the callers' radii below 1.3: the next pixel centre is at
  // least 3.5 away, where the added light rounds down to 0.
  for (int py = static_cast<int>(y) - 3; py <= static_cast<int>(y) + 3; ++py)
    for (int px = static_cast<int>(x) - 3; px <= static_cast<int>(x) + 3; ++px) {
      // Stars near a border reach outside the picture, so those pixels are skipped before At() is
      // called.
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
      const int add = static_cast<int>(255 * brightness * std::exp(-d * d / (radius * radius)));
      Pixel& p = image.At(px, py);
      // The sum is limited to 255 as an int before it is narrowed; otherwise a star over a bright
      // pixel would wrap to dark.
      p.red = static_cast<uint8_t>(std::min(255, p.red + add));
      p.green = static_cast<uint8_t>(std::min(255, p.green + add));
      p.blue = static_cast<uint8_t>(std::min(255, p.blue + add * 9 / 10));
    }
}

PixelImage NightSky(Random& random, int w, int h) {
  const double moonX = w * random.Between(0.2, 0.8), moonY = h * random.Between(0.15, 0.35), moon = h * 0.07;
  std::vector<Circle> craters;
  for (int i = 0; i < 6; ++i)
    craters.push_back({moonX + moon * random.Between(-0.6, 0.6), moonY + moon * random.Between(-0.6, 0.6),
                       moon * random.Between(0.1, 0.25), {0.80, 0.80, 0.76}, 0.5});
  std::vector<double> trees, heights;
  // Starts before the left edge and runs past the right one, so trees at the borders appear cut
  // off instead of leaving gaps.
  for (double x = -10; x < w + 10; x += random.Between(8, 20)) {
    trees.push_back(x);
    heights.push_back(h * random.Between(0.08, 0.2));
  }
  PixelImage image = Render(w, h, [=](double x, double y) {
    Colour c = Mix({0.02, 0.03, 0.10}, {0.10, 0.18, 0.38}, y / h);
    const double d = std::hypot(x - moonX, y - moonY);
    c = Add(c, Scale({0.5, 0.55, 0.7}, 0.5 * std::exp(-d / (moon * 1.5))));
    Colour surface = {0.98, 0.97, 0.90};
    // Craters are mixed into the surface before the moon is laid on the sky, so one reaching over
    // the rim is cut off by the disc.
    for (const Circle& k : craters) surface = Mix(surface, k.colour, k.alpha * Inside(std::hypot(x - k.x, y - k.y) - k.radius));
    c = Mix(c, surface, Inside(d - moon));
    double silhouette = h * 0.92;
    for (size_t i = 0; i < trees.size(); ++i) {
      // Half the width of a tree is 0.35 of its height, so one 100 pixels high is 70 wide at its
      // foot.
      const double spread = std::abs(x - trees[i]) / (heights[i] * 0.35);
      // A smaller y is higher up, so the minimum keeps the tallest tree at this x.
      if (spread < 1) silhouette = std::min(silhouette, h * 0.92 - heights[i] * (1 - spread));
    }
    return Mix(c, {0.01, 0.02, 0.04}, Inside(silhouette - y));
  });
  // Stars above the trees and beside the moon.
  for (int i = 0; i < w * h / 900; ++i) {
    // The tallest tree reaches up to 0.72 of the height, so stars kept within the upper 0.68 have
    // their centres above the trees. All four values are drawn before the moon test, so a skipped
    // star does not shift the next one.
    const double x = w * random.Next(), y = h * 0.68 * random.Next();
    const double radius = random.Between(0.4, 1.3), brightness = random.Next();
    if (std::hypot(x - moonX, y - moonY) > moon * 1.3) AddStar(image, x, y, radius, brightness);
  }
  return image;
}

PixelImage Lights(Random& random, int w, int h) {
  static const Colour kWarm[] = {{1.0, 0.75, 0.35}, {1.0, 0.45, 0.35}, {0.95, 0.85, 0.55}, {0.55, 0.75, 1.0}};
  std::vector<Circle> lights;
  for (int i = 0; i < 45; ++i)
    lights.push_back({w * random.Next(), h * random.Next(), h * random.Between(0.03, 0.11),
                      kWarm[static_cast<int>(random.Next() * 4)], random.Between(0.15, 0.45)});
  return Render(w, h, [=](double x, double y) {
    Colour c = Mix({0.16, 0.08, 0.12}, {0.03, 0.02, 0.06}, std::hypot(x / w - 0.5, y / h - 0.5) * 1.6);
    for (const Circle& l : lights) {
      // The glow ends 0.75 pixels outside the radius, so this margin of 2 loses nothing and spares
      // most of the distance work.
      if (std::abs(x - l.x) > l.radius + 2 || std::abs(y - l.y) > l.radius + 2) continue;
      const double d = std::hypot(x - l.x, y - l.y) - l.radius;
      // Brightens the last 3 pixels inside the edge by up to 40 percent, like the ring of a light
      // out of focus.
      const double rim = 1 + 0.4 * Smooth(-3, 0, d);
      c = Add(c, Scale(l.colour, l.alpha * Inside(d / 1.5) * rim));
    }
    return c;
  });
}

PixelImage Flower(Random& random, int w, int h) {
  static const Colour kPetals[][2] = {{{0.80, 0.15, 0.35}, {1.0, 0.70, 0.80}},
                                      {{0.95, 0.55, 0.10}, {1.0, 0.90, 0.45}},
                                      {{0.45, 0.25, 0.75}, {0.85, 0.75, 1.0}}};
  const Colour* petal = kPetals[static_cast<int>(random.Next() * 3)];
  // Gives 5 to 8 petals.
  const int petals = 5 + static_cast<int>(random.Next() * 4);
  const double cx = w * random.Between(0.4, 0.6), cy = h * random.Between(0.4, 0.6);
  const double size = std::min(w, h) * random.Between(0.32, 0.42), turn = random.Between(0, 6.28);
  return Render(w, h, [=](double x, double y) {
    const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy), angle = std::atan2(dy, dx) + turn;
    Colour c = Mix({0.45, 0.62, 0.30}, {0.12, 0.28, 0.14}, r / std::max(w, h) * 1.5);
    c = Add(c, Scale({0.2, 0.25, 0.1}, 0.3 * (0.5 + 0.5 * std::sin(x * 0.02 + y * 0.015))));
    // The cosine's absolute value peaks once per petal, so the outline swings between 0.45 and 1
    // times size. It also hides the jump in angle where atan2 wraps: with an odd number of petals
    // the cosine changes sign there, but not its size.
    const double edge = size * (0.45 + 0.55 * std::pow(std::abs(std::cos(angle * petals / 2.0)), 0.6));
    c = Mix(c, Mix(petal[0], petal[1], r / edge), Inside(r - edge));
    const double heart = size * 0.18;
    const double dots = 0.85 + 0.15 * std::sin(dx * 0.8) * std::sin(dy * 0.8);
    return Mix(c, Scale({0.95, 0.75, 0.15}, dots), Inside(r - heart));
  });
}

PixelImage Waves(Random& random, int w, int h) {
  const Colour from = {random.Between(0.0, 0.2), random.Between(0.3, 0.5), random.Between(0.5, 0.7)};
  const Colour to = {random.Between(0.8, 1.0), random.Between(0.75, 0.9), random.Between(0.5, 0.7)};
  const int bands = 7;
  double phase[bands], frequency[bands];
  for (int i = 0; i < bands; ++i) {
    phase[i] = random.Between(0, 6.28);
    frequency[i] = random.Between(1.0, 2.5);
  }
  return Render(w, h, [=](double x, double y) {
    Colour c = to;
    for (int i = 0; i < bands; ++i) {
      // Lines are a seventh of the height apart, about 0.143, and each sways by at most 0.05, so
      // neighbours stay at least 0.043 apart and never cross.
      const double line = h * (i + 0.5) / bands + h * 0.05 * std::sin(x / w * 6.28 * frequency[i] + phase[i]);
      const Colour band = Mix(to, from, static_cast<double>(i) / (bands - 1));
      c = Mix(c, Mix(band, Scale(band, 0.85), (y - line) / (h / bands)), Inside(line - y));
    }
    return c;
  });
}

PixelImage Poster(Random& random, int w, int h) {
  const Colour paper = {0.95, 0.92, 0.85}, red = {0.85, 0.30, 0.22}, blue = {0.18, 0.32, 0.55},
               yellow = {0.96, 0.76, 0.25}, ink = {0.12, 0.12, 0.14};
  const double cx = w * random.Between(0.35, 0.65), cy = h * random.Between(0.3, 0.5), radius = h * 0.24;
  const double barY = h * random.Between(0.62, 0.72), tilt = random.Between(-0.2, 0.2);
  return Render(w, h, [=](double x, double y) {
    Colour c = Mix(paper, Scale(paper, 0.94), std::hypot(x / w - 0.5, y / h - 0.5));
    // The maximum of the two axis distances is negative only where both are, which makes a
    // rectangle from 0.12 to 0.48 of the width and 0.25 to 0.85 of the height.
    c = Mix(c, blue, Inside(std::max(std::abs(x - w * 0.3) - w * 0.18, std::abs(y - h * 0.55) - h * 0.3)));
    c = Mix(c, red, Inside(std::hypot(x - cx, y - cy) - radius));
    // Joins a flat base at 0.9 of the height with two slanted sides that meet at 0.45. A larger
    // factor than 1.4 would make the triangle narrower.
    const double triangle = std::max(y - h * 0.9, std::abs(x - w * 0.75) * 1.4 - (y - h * 0.45));
    c = Mix(c, yellow, Inside(triangle));
    return Mix(c, ink, Inside(std::abs(y - barY - (x - w * 0.5) * tilt) - h * 0.012));
  });
}

PixelImage Skyline(Random& random, int w, int h) {
  struct Building {
    double left, right, top;
    unsigned windows;
  };
  std::vector<Building> buildings;
  for (double x = 0; x < w;) {
    const double width = w * random.Between(0.05, 0.12);
    // The random number is kept with the building so that its windows can be worked out again for
    // each pixel without storing them.
    buildings.push_back({x, x + width, h * random.Between(0.35, 0.75), static_cast<unsigned>(random.Next() * 1e6)});
    x += width + random.Between(0, w * 0.015);
  }
  return Render(w, h, [=](double x, double y) {
    Colour c = VerticalSky({0.10, 0.12, 0.30}, {0.95, 0.55, 0.40}, y, h * 0.8);
    for (const Building& b : buildings) {
      if (x < b.left || x >= b.right || y < b.top) continue;
      c = {0.08, 0.08, 0.12};
      const int column = static_cast<int>((x - b.left) / 6), row = static_cast<int>((y - b.top) / 9);
      // Each cell is 6 by 9 pixels, and the lit area is its right 3.5 by lower 5, leaving wall
      // between windows.
      const bool inWindow = std::fmod(x - b.left, 6) > 2.5 && std::fmod(y - b.top, 9) > 4;
      // All pixels of a cell get the same hash, so a window is lit or dark as a whole. Unsigned
      // arithmetic wraps by definition. The top four bits give 0 to 15, and values below 6 light
      // about 6 windows in 16.
      const unsigned lit = (b.windows + column * 7919u + row * 104729u) * 2654435761u;
      if (inWindow && (lit >> 28) < 6) c = {0.98, 0.82, 0.45};
    }
    return c;
  });
}

PixelImage Dunes(Random& random, int w, int h) {
  const Colour sand = {0.90, 0.68, 0.42}, shadow = {0.62, 0.38, 0.26};
  double phase[4];
  for (double& p : phase) p = random.Between(0, 6.28);
  return Render(w, h, [=](double x, double y) {
    Colour c = VerticalSky({0.35, 0.60, 0.88}, {0.95, 0.88, 0.75}, y, h * 0.5);
    for (int i = 0; i < 4; ++i) {
      const double u = x / w * 6.28;
      const double crest = h * (0.45 + 0.13 * i) + h * 0.06 * std::sin(u * (1 + i * 0.6) + phase[i]);
      // The cosine follows the slope of the crest's sine. At 1, where the crest falls to the
      // right, the face is pure sand; at -1 it is full shadow.
      const double slope = std::cos(u * (1 + i * 0.6) + phase[i]);
      const Colour face = Mix(Mix(sand, shadow, 0.5 - 0.5 * slope), {0.95, 0.88, 0.75}, 0.3 - 0.1 * i);
      c = Mix(c, Mix(face, Scale(face, 0.9), (y - crest) / (h * 0.2)), Inside(crest - y));
    }
    return c;
  });
}

}  // namespace

testsupport::PixelImage PaintPhoto(unsigned number, int width, int height) {
  using Motif = PixelImage (*)(Random&, int, int);
  static const Motif kMotifs[] = {Sunset, Hills, Flower, NightSky, Mountains, Lights, Waves, Poster, Skyline, Dunes};
  const size_t count = sizeof kMotifs / sizeof kMotifs[0];
  Random random(number);
  // The remainder picks the motif and the whole number seeds it: 3 and 13 both give NightSky, but
  // with different values. Adding or reordering motifs changes which picture a number gives.
  return kMotifs[number % count](random, width, height);
}

testsupport::PixelImage PaintHomeScreen(unsigned number, int width, int height) {
  Random random(number);
  const Colour top = {random.Between(0.1, 0.4), random.Between(0.3, 0.5), random.Between(0.6, 0.8)};
  const Colour bottom = {random.Between(0.7, 0.9), random.Between(0.4, 0.6), random.Between(0.5, 0.7)};
  std::vector<Colour> icons;
  // Twenty icons for five rows of four, and four for the dock.
  for (int i = 0; i < 24; ++i) icons.push_back({random.Between(0.2, 1), random.Between(0.2, 1), random.Between(0.2, 1)});
  const double cell = width / 4.0, icon = cell * 0.62, statusBar = height * 0.035, dock = height * 0.84;
  return Render(width, height, [=](double x, double y) {
    Colour c = Mix(top, bottom, (x / width + y / height) / 2);
    if (y < statusBar) return Mix(c, {0, 0, 0}, 0.25);
    if (y > dock) c = Mix(c, {1, 1, 1}, 0.3);
    const int column = static_cast<int>(x / cell);
    const bool inDock = y > dock;
    // The dock counts as row 5, so its icons take indices 20 to 23, after the grid's 0 to 19.
    const int row = inDock ? 5 : static_cast<int>((y - statusBar - cell * 0.25) / (cell * 1.1));
    if (row < 0 || (!inDock && row > 4)) return c;
    const double centreX = (column + 0.5) * cell;
    const double centreY = inDock ? (dock + height) / 2 : statusBar + cell * 0.25 + (row + 0.45) * cell * 1.1;
    const double corner = icon * 0.22;
    // Measures how far the point lies beyond an inner square that is smaller by the corner radius;
    // comparing that distance with corner below gives a square with rounded corners.
    const double qx = std::max(std::abs(x - centreX) - (icon / 2 - corner), 0.0);
    const double qy = std::max(std::abs(y - centreY) - (icon / 2 - corner), 0.0);
    const Colour face = icons[(row * 4 + column) % icons.size()];
    return Mix(c, Mix(face, Scale(face, 0.8), (y - centreY + icon / 2) / icon), Inside(std::hypot(qx, qy) - corner));
  });
}

}  // namespace demo
