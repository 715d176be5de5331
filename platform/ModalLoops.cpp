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

void EndAllModalLoops()
{
    refused = true;
    // Innermost first: an outer loop only returns once the inner ones have.
    for (auto loop = Running().rbegin(); loop != Running().rend(); ++loop)
        (*loop)();
}

bool ModalLoopsRefused()
{
    return refused;
}

} // namespace platform
