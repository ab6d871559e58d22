#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/Files.h"

namespace {

using FilesTest = EngineFixture;

TEST_F(FilesTest, ReadAllReturnsNoneOnAnyFailure) {
  EXPECT_FALSE(Files::ReadAll(dataDir + "/no-existe.json").has_value());
  EXPECT_FALSE(Files::ReadAll(dataDir).has_value());  // a folder
  ASSERT_TRUE(Files::WriteAll(dataDir + "/vacio.txt", ""));
  auto empty = Files::ReadAll(dataDir + "/vacio.txt");
  // An empty file is a successful read of no text, distinct from the empty optional of a failure.
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, "");
}

// Only regular files are read, never past the cap, and a named pipe in the
// file's place answers at once instead of waiting for a writer for ever.
TEST_F(FilesTest, ReadAllRefusesPipesAndFilesOverTheCap) {
  const std::string fifo = dataDir + "/Campeonato.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ::alarm(10);  // a blocking open ends the test instead of hanging it
  EXPECT_FALSE(Files::ReadAll(fifo).has_value());
  ::alarm(0);

  const std::string grande = dataDir + "/grande.json";
  ASSERT_TRUE(Files::WriteAll(grande, std::string(4096, 'x')));
  EXPECT_FALSE(Files::ReadAll(grande, 4095).has_value());
  EXPECT_EQ(Files::ReadAll(grande, 4096).value_or("").size(), 4096u);
}

// A writer killed mid-write leaves "NAME.tmp-XXXXXX" behind; the first use of
// the data folder removes such files once they are stale, and nothing else.
TEST_F(FilesTest, FirstUseOfTheDataFolderSweepsStaleTemporaries) {
  namespace fs = std::filesystem;
  const std::string dir = dataDir + "/partida";
  fs::create_directories(dir);
  const auto hace = fs::file_time_type::clock::now() - std::chrono::hours(2);
  auto crear = [&](const std::string& nombre, bool viejo) {
    ASSERT_TRUE(Files::WriteAll(dir + "/" + nombre, "x"));
    if (viejo) fs::last_write_time(dir + "/" + nombre, hace);
  };
  crear("Campeonato.json.tmp-a1B2c3", true);    // stale temporary of ours: removed
  crear("TiemposToay.txt.tmp-ZZ9zz9", true);    // likewise
  crear("Campeonato.json.tmp-Qw3rTy", false);   // a live writer's: kept
  crear("notas.tmp-1", true);                   // not our pattern: kept
  crear("Campeonato.json", true);               // the real file: kept
  Files::SetPersistentDataPath(dir);
  EXPECT_EQ(Files::persistentDataPath(), dir);
  std::set<std::string> quedan;
  for (const auto& e : fs::directory_iterator(dir)) quedan.insert(e.path().filename().string());
  EXPECT_EQ(quedan, (std::set<std::string>{"Campeonato.json.tmp-Qw3rTy", "notas.tmp-1", "Campeonato.json"}));
}

TEST_F(FilesTest, WriteReplacesWholeFileAndCreatesFolders) {
  std::string path = dataDir + "/sub/dir/Campeonato.json";
  // Longer than the second text, so a tail left by overwriting in place would show.
  ASSERT_TRUE(Files::WriteAll(path, "primero, y bastante más largo"));
  ASSERT_TRUE(Files::WriteAll(path, "segundo"));
  EXPECT_EQ(Files::ReadAll(path).value_or(""), "segundo");
  int leftovers = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir + "/sub/dir"))
    if (e.path().filename() != "Campeonato.json") ++leftovers;
  EXPECT_EQ(leftovers, 0);
}

TEST_F(FilesTest, InterruptedBeforeTheRenameLeavesTheOldContent) {
  std::string path = dataDir + "/Campeonato.json";
  ASSERT_TRUE(Files::WriteAll(path, "viejo"));
  {
    AtomicFile f;
    ASSERT_TRUE(f.Begin(path));
    ASSERT_TRUE(f.Write("nuevo a medio escribir"));
    EXPECT_EQ(Files::ReadAll(path).value_or(""), "viejo");
    // Going out of scope without Commit is what a failure before the rename does.
  }
  EXPECT_EQ(Files::ReadAll(path).value_or(""), "viejo");

  // A process killed between the write and the rename.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile f;
    // _exit runs no destructors, so the AtomicFile gets no chance to tidy up. Code 9 also tells
    // the parent that Begin and Write both succeeded.
    if (f.Begin(path) && f.Write("nuevo que nunca llega")) _exit(9);  // dies without committing or cleaning up
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  EXPECT_EQ(Files::ReadAll(path).value_or(""), "viejo");
}

}  // namespace
