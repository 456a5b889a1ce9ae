// The batch file of a DOSBox build: what DOS's command interpreter needs to keep each
// command's output and exit code and to stop at the first failure.
#include "vfmake/dosbox_build.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vfmake {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DosboxBatchTest, EachCommandKeepsItsOutputAndCodeAndTheFirstFailureEndsTheBatch) {
  const std::vector<BatchCommand> commands = {
      {"cl /c MAIN.C", "D:\\VFMK1\\C1.OUT", "D:\\VFMK1\\C1.RC", "C:\\PROJ\\MAIN.OBJ"},
      {"echo done", "D:\\VFMK1\\C2.OUT", "D:\\VFMK1\\C2.RC", ""},
  };
  const std::vector<std::string> lines = Lines(BatchText("C:\\PROJ", commands));
  ASSERT_EQ(lines.size(), 5u + 2 * 259 + 1 + 1);
  // The tools' PATH from AUTOEXEC.BAT, then the make file's directory.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"@ECHO OFF", "IF EXIST C:\\AUTOEXEC.BAT CALL C:\\AUTOEXEC.BAT", "@ECHO OFF",
                                      "C:", "CD \\PROJ"}));
  EXPECT_EQ(lines[5], "cl /c MAIN.C > D:\\VFMK1\\C1.OUT");
  EXPECT_EQ(lines[6], "SET V=0");
  // ERRORLEVEL k is true for every code from k up: the last that holds is the code.
  EXPECT_EQ(lines[7], "IF ERRORLEVEL 1 SET V=1");
  EXPECT_EQ(lines[261], "IF ERRORLEVEL 255 SET V=255");
  EXPECT_EQ(lines[262], "ECHO %V%> D:\\VFMK1\\C1.RC");
  EXPECT_EQ(lines[263], "IF NOT \"%V%\"==\"0\" GOTO END");
  // A command DOSBox cannot find leaves ERRORLEVEL 0 and makes no target.
  EXPECT_EQ(lines[264], "IF NOT EXIST C:\\PROJ\\MAIN.OBJ GOTO END");
  EXPECT_EQ(lines[265], "echo done > D:\\VFMK1\\C2.OUT");
  EXPECT_EQ(lines[523], "IF NOT \"%V%\"==\"0\" GOTO END");
  EXPECT_EQ(lines.back(), ":END");
  // At a drive's root.
  EXPECT_EQ(Lines(BatchText("D:\\", {}))[4], "CD \\");
}

}  // namespace
}  // namespace vfmake
