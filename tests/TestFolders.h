#pragma once

#include <string>

// A scratch folder private to this test process (so concurrent runs and other
// users never collide), removed when the process exits.
class TestFolders {
 public:
  static const std::string& Root();
  // A fresh, empty folder under the root.
  static std::string Fresh(const std::string& name);
};
