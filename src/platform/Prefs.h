#pragma once

#include <string>
#include <string_view>

// The key-value preference store: 32-bit integers, floats and texts in one key
// namespace. Reads come from memory and take a default for an absent key (or
// a key stored as another kind); every write goes to the SQLite file at once
// and is durable when Set returns. Until Open is called the store lives in
// memory only.
class Prefs {
 public:
  // Opens (creating if needed) the store file. A damaged or unreadable file is
  // moved aside under a new name, with one log line, and a fresh store is
  // started; if even that fails the store carries on in memory. The game
  // always starts.
  static void Open(const std::string& path);
  static void Close();
  static const std::string& path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};
