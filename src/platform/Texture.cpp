/*
 * Creates, loads, saves and edits images stored as packed RGBA bytes. Create and LoadFile size the
 * buffer to width × height × 4, and the pixel methods and SavePng depend on that size matching.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/Files.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
// Clamping keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes 127.5, then
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, Color fill) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = std::max(0, width);
  t->height = std::max(0, height);
  // The cast makes the product a size_t; 40000 × 40000 × 4 would overflow an int. Negative sizes
  // have become 0 and give an empty buffer.
  t->pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
  for (size_t i = 0; i < t->pixels.size(); i += 4) {
    t->pixels[i] = ToByte(fill.r);
    t->pixels[i + 1] = ToByte(fill.g);
    t->pixels[i + 2] = ToByte(fill.b);
    t->pixels[i + 3] = ToByte(fill.a);
  }
  return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string name) {
  auto bytes = Files::ReadAll(file);
  if (!bytes || bytes->empty()) return nullptr;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for RGBA whatever the file holds, which the copy below relies on.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                              static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!data) return nullptr;
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = w;
  t->height = h;
  t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return t;
}

bool Texture::SavePng(const std::string& file) const {
  if (width <= 0 || height <= 0) return false;
  std::string png;
  auto append = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The last argument is the row stride in bytes. The file is written after encoding has
  // succeeded.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) return false;
  return Files::WriteAll(file, png);
}

void Texture::SetPixel(int x, int y, Color c) {
  // Outside the image nothing is written and version stays, so no upload is triggered.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // At width 10, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}
