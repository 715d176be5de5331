#include "platform/ModalLoops.h"

#include <vector>

namespace platform {

namespace {

std::vector<std::function<void()>>& Running()
{
    static std::vector<std::function<void()>> loops;
    return loops;
}

bool refused = false;

} // namespace

ModalLoopScope::ModalLoopScope(std::function<void()> endLoop)
{
    Running().push_back(std::move(endLoop));
}

ModalLoopScope::~ModalLoopScope()
{
    Running().pop_back();
}

bool ModalLoopsRunning()
{
    return !Running().empty();
}

void EndAllModalLoops()
{
    refused = true;
    // Innermost first: an outer loop only returns once the inner ones have.
    // A copy, since an ended loop's scope leaves the list when its loop returns.
    const std::vector<std::function<void()>> loops = Running();
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop)
        (*loop)();
}

bool ModalLoopsRefused()
{
    return refused;
}

void AllowModalLoops()
{
    refused = false;
}

} // namespace platform
