/*
 * A function-local static creates the scratch directory on first use and deletes it at exit, while
 * Fresh empties and recreates a named subfolder inside it.
 */
#include "TestFolders.h"

#include <cstdlib>
#include <filesystem>

namespace {
struct Root {
  std::string path;
  Root() {
    std::string pattern = (std::filesystem::temp_directory_path() / "largada-tests-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Root() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

const std::string& TestFolders::Root() {
  static ::Root root;
  return root.path;
}

std::string TestFolders::Fresh(const std::string& name) {
  std::string dir = Root() + "/" + name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir;
}
