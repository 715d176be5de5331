/*
 * Runs a program in a process group of its own and follows it until its exit is collected. Start
 * gathers the spawn settings, launches the program and opens a process descriptor for it. Wait,
 * Terminate and the destructor collect the exit through Reap, which stores the exit code and sets
 * `ended`. From then on the pid is left alone, because the system may give the number to another
 * process.
 */
#include "platform/SpawnedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Owns the spawn settings for one start and frees them when Start returns, on failure too. A copy
// would destroy the same C objects twice.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // Its own group, so ending it ends what it started too.
        posix_spawnattr_setpgroup(&attributes, 0);
        // An ignored signal stays ignored in a started program, so these are put back to their
        // default action.
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // The signal mask is inherited as well; an empty one keeps the calling thread's blocked
        // signals from staying blocked in the program.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        // The group, the defaults and the mask set above take effect only with these flags.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        // Reading standard input gives end of file at once; descriptors 1 and 2 stay the caller's.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Nothing the editor holds open (files, sockets, the display) is handed on.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// Folds a wait status into one number as shells do: exit status 3 gives 3, death by SIGKILL (9)
// gives 128 + 9 = 137.
uint32_t StatusCode(int status)
{
    if (WIFEXITED(status))
        return uint32_t(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + uint32_t(WTERMSIG(status));
    return 0;
}

} // namespace

std::unique_ptr<SpawnedProcess> SpawnedProcess::Start(const std::vector<std::string>& arguments, int* error)
{
    if (arguments.empty() || arguments.front().empty()) {
        *error = ENOENT;
        return nullptr;
    }
    // The pointers borrow the strings of `arguments`, so they are good only during this call; the
    // list must end with a null.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    SpawnSetup setup;
    pid_t pid = 0;
    *error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (*error != 0)
        return nullptr;
    // Where this fails the descriptor is negative, and Wait sleeps the time out instead.
    const int descriptor = int(::syscall(SYS_pidfd_open, pid, 0));
    return std::unique_ptr<SpawnedProcess>(new SpawnedProcess(pid, descriptor));
}

SpawnedProcess::~SpawnedProcess()
{
    if (processDescriptor >= 0)
        ::close(processDescriptor);
    // Closing the handle of a running program leaves it running, as on
    // Windows; a thread of its own collects its exit so no zombie stays.
    if (!ended && !Reap(WNOHANG)) {
        std::thread([child = pid] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

bool SpawnedProcess::Reap(int options)
{
    int status = 0;
    pid_t got = 0;
    do {
        got = ::waitpid(pid, &status, options);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG a program still running gives 0, hence false.
    if (got != pid)
        return got < 0; // already collected: nothing left to wait for
    ended = true;
    exitCode = StatusCode(status);
    return true;
}

bool SpawnedProcess::Wait(uint32_t milliseconds)
{
    if (ended || Reap(WNOHANG))
        return true;
    if (processDescriptor >= 0) {
        // The descriptor turns readable when the process ends, so the wait is cut short by the
        // exit.
        pollfd watch{processDescriptor, POLLIN, 0};
        while (::poll(&watch, 1, int(milliseconds)) < 0 && errno == EINTR) {
        }
    } else {
        ::usleep(useconds_t(milliseconds) * 1000);
    }
    return Reap(WNOHANG);
}

void SpawnedProcess::Terminate(uint32_t code)
{
    if (ended)
        return;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // This can block without a time limit because SIGKILL cannot be caught or ignored. The code
    // Reap stores is then replaced by the caller's.
    Reap(0);
    exitCode = code;
}

} // namespace platform
