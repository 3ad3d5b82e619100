// Shell commands run from tests, and text files read whole.
#pragma once

#include <string>

struct CommandRun {
  int status;          // the exit status; -1 when it did not exit or never ran
  std::string output;  // its standard output, read to the end
};

// Runs `command` through the shell; redirect inside it to capture more.
CommandRun RunCommand(const std::string& command);

// The whole of the file at `path`, empty (and the test failed) when it
// cannot be read.
std::string ReadTextFile(const std::string& path);
