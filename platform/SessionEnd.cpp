/*
 * Turns termination signals into a call on the event loop through a socket pair: the signal
 * handler writes a byte at one end, and a notifier on the other runs Drain. The handler also
 * raises a counter, which code that holds up the loop can poll. The QCoreApplication must exist
 * before the handler is installed, as it owns the notifier.
 */
#include "platform/SessionEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};
std::function<void()> sessionEndAction;
std::atomic<unsigned> signalsSeen{0};

// A signal handler may only write: the byte wakes the event loop, which does the work.
void OnSignal(int)
{
    signalsSeen.fetch_add(1, std::memory_order_relaxed);
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void Drain()
{
    char bytes[16];
    // One read takes up to 16 bytes, so signals that arrive close together run the action once.
    [[maybe_unused]] ssize_t got = ::read(signalPipe[0], bytes, sizeof bytes);
    if (sessionEndAction)
        sessionEndAction();
}

} // namespace

unsigned SessionEndSignals()
{
    return signalsSeen.load(std::memory_order_relaxed);
}

void SignalSessionEnd()
{
    // Raises the counter alone; no byte is written, so the action does not run.
    signalsSeen.fetch_add(1, std::memory_order_relaxed);
}

void InstallSessionEndHandler(std::function<void()> onSessionEnd)
{
    // Set before the check below, so a later call replaces the action and keeps the sockets and
    // handlers.
    sessionEndAction = std::move(onSessionEnd);
    if (signalPipe[0] >= 0)
        return;
    // Non-blocking, so a full buffer fails the handler's write instead of hanging the program; the
    // bytes already waiting still wake the loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Drain(); });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace platform
