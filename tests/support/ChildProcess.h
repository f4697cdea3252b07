// Running what might hang in a child process with a deadline, so that a test fails instead of
// hanging when a fault that blocks for ever (a FIFO opened for reading, a run that never ends) comes
// back.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eg::test {

/// How a child process ended.
struct ChildEnd {
    /// Still running at the deadline: it was killed.
    bool hung = false;
    /// Ended by exit: its status; -1 when it was ended by a signal or hung.
    int exitStatus = -1;
    /// Ended by a signal (the deadline's kill aside): its number; 0 otherwise.
    int signal = 0;
    /// What it wrote to stderr (programs run by RunProgram only).
    std::string errorOutput;
};

/// Runs `body` in a forked copy of this process, which exits with what `body` returns. Waits at
/// most `seconds` of wall time, then kills it. The copy shares nothing with the test afterwards:
/// check its effects on files, or through its exit status.
ChildEnd RunInChild(const std::function<int()>& body, double seconds);

/// Starts a program with these arguments (the first one is the program) and returns its process
/// id (-1 when it cannot fork); wait for it with WaitForChild.
int StartProgram(const std::vector<std::string>& argv);

/// Runs a program with these arguments (the first one is the program), stdout to /dev/null and
/// stderr collected, and waits at most `seconds` for it, then kills it.
ChildEnd RunProgram(const std::vector<std::string>& argv, double seconds);

/// Waits at most `seconds` for the child `pid` to end, and kills it past that.
ChildEnd WaitForChild(int pid, double seconds);

}  // namespace eg::test
