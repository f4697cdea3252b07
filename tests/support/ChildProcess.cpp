/*
 * Forks child processes and reports how they ended, with a deadline on each wait. RunInChild and
 * RunProgram fork and pass the pid straight to Wait, while StartProgram returns it for a later
 * WaitForChild, which ends in Wait too. Wait polls the child, gathers its stderr when there is a
 * pipe, and kills it once the time is up. It also reaps the child, so a pid can be waited for only
 * once.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace eg::test {

namespace {

ChildEnd Ended(int status) {
    ChildEnd end;
    if (WIFEXITED(status)) end.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// Drains what the child has written so far, without waiting.
void Drain(int fd, std::string& into) {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Zero is the end of the pipe. A negative result includes "nothing there yet", which needs
        // the non-blocking mode that RunProgram sets.
        if (n <= 0) return;
        into.append(buffer, static_cast<size_t>(n));
    }
}

ChildEnd Wait(pid_t pid, double seconds, int errorPipe) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string errors;
    while (true) {
        // Emptied on every round, because a child that fills the pipe blocks in its write and
        // would look hung.
        if (errorPipe >= 0) Drain(errorPipe, errors);
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ChildEnd end = Ended(status);
            // Picks up what the child wrote between the last round and its end.
            if (errorPipe >= 0) Drain(errorPipe, errors);
            end.errorOutput = std::move(errors);
            return end;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ChildEnd end;
    end.hung = true;
    end.errorOutput = std::move(errors);
    return end;
}

}  // namespace

ChildEnd WaitForChild(int pid, double seconds) { return Wait(pid, seconds, -1); }

ChildEnd RunInChild(const std::function<int()>& body, double seconds) {
    const pid_t pid = ::fork();
    if (pid < 0) return ChildEnd{};
    if (pid == 0) {
        // Stays 127 when `body` throws, so an exception shows as a failed exit.
        int code = 127;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    return Wait(pid, seconds, -1);
}

namespace {

std::vector<char*> Arguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers lead into the strings of `argv`, which must outlive the result.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

}  // namespace

int StartProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args = Arguments(argv);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

ChildEnd RunProgram(const std::vector<std::string>& argv, double seconds) {
    int errors[2];
    // The close-on-exec flag keeps the pipe's own descriptors out of the program; the copy made by
    // dup2 lacks the flag and stays open as stderr.
    if (::pipe2(errors, O_CLOEXEC) != 0) return ChildEnd{};
    std::vector<char*> args = Arguments(argv);
    const pid_t pid = ::fork();
    if (pid < 0) return ChildEnd{};
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 1);
        ::dup2(errors[1], 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(errors[1]);
    ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
    ChildEnd end = Wait(pid, seconds, errors[0]);
    ::close(errors[0]);
    return end;
}

}  // namespace eg::test
