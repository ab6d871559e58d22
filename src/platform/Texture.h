#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

// An RGBA8 image in memory, loaded by resource path or made in code. The
// renderer uploads it when it first draws with it.
class Texture {
 public:
  std::string name;             // resource path or a given name
  int width = 0;                // pixels
  int height = 0;               // pixels
  std::vector<uint8_t> pixels;  // width*height*4 bytes, rows top to bottom
  uint32_t version = 1;         // bumped on change so the renderer re-uploads

  static std::shared_ptr<Texture> Create(std::string name, int width, int height, Color fill = Color::white());
  // Decodes a PNG (or other common format) file; null when unreadable.
  static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string name);
  // Writes the pixels as a PNG file; false on failure.
  bool SavePng(const std::string& file) const;
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
};
