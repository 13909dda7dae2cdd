/*
 * Runs the headless game through a shell, either to its end or until a given text appears in its
 * output. Run is RunInShell with nothing around the game, and the stats are picked out once the
 * output is complete. KillWhenLogged handles its own pipe and child process, because it must read
 * while the game is running.
 */
#include "tests/e2e/artillery_run.h"

#include <csignal>
#include <cstdio>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/engine_test.h"

namespace e2e {

namespace {

std::string CommandLine(const std::string& arguments) {
    return testsupport::ArtilleryExecutable().string() + " --headless --seed 1 --stats --content-dir " +
           testsupport::ContentDir().string() + " " + arguments;
}

}  // namespace

ArtilleryRun ArtilleryRun::Run(const std::string& arguments) {
    return RunInShell("{game}", arguments);
}

ArtilleryRun ArtilleryRun::RunInShell(const std::string& shell, const std::string& arguments) {
    std::string command = shell;
    const size_t at = command.find("{game}");
    if (at != std::string::npos) command.replace(at, 6, CommandLine(arguments));
    ArtilleryRun run;
    run.exitCode = testsupport::RunCommand(command, &run.output);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a malformed line gives a discarded value instead of throwing; a
        // later matching line replaces an earlier one.
        if (line.rfind("{\"frames\"", 0) == 0) run.stats = nlohmann::json::parse(line, nullptr, false);
    }
    return run;
}

bool ArtilleryRun::KillWhenLogged(const std::string& arguments, const std::string& line, std::string* output) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    // `exec` lets the game take the shell's place, so `child` is the game's own process and
    // SIGKILL reaches it directly.
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl("/bin/sh", "sh", "-c", ("exec " + CommandLine(arguments)).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    std::string seen;
    bool found = false;
    char buffer[4096];
    // Searching everything seen so far finds a text split across two reads.
    for (ssize_t read; !found && (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(read));
        found = seen.find(line) != std::string::npos;
    }
    if (found) ::kill(child, SIGKILL);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (output) *output = seen;
    // A game that ended by itself just before the kill gives false.
    return found && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool IsWinReward(int level, int reward) { return level < 3 ? reward >= 25 && reward < 32 : reward >= 50 && reward < 65; }

}  // namespace e2e
