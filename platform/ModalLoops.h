#pragma once

#include <functional>

namespace platform {

// Every modal loop (a dialog's, a message box's) registers while it runs, so
// the end of the user's session can end them all: a program waiting on a box
// nobody will answer would otherwise never close.
class ModalLoopScope {
public:
    explicit ModalLoopScope(std::function<void()> endLoop);
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

// True while any modal loop runs (a box does not disable the main window,
// so this is the one way to see it).
bool ModalLoopsRunning();

// Ends every running modal loop as Cancel would, and from then on refuses
// new ones: they are answered Cancel at once.
void EndAllModalLoops();
bool ModalLoopsRefused();
// Lets modal loops run again: the application does so when a close it
// started was refused, and when a new application object begins.
void AllowModalLoops();

} // namespace platform
