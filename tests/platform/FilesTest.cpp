/*
 * Checks whole-file reads and writes in the fixture's data folder, and that a replacement shows
 * only once it is committed. The last test begins and writes an AtomicFile twice without
 * committing, first by leaving the scope and then by ending a child process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
