#include "platform/DispatchScope.h"

namespace platform {

namespace {

int depth = 0; // GUI thread only

} // namespace

DispatchScope::DispatchScope()
{
    ++depth;
}

DispatchScope::~DispatchScope()
{
    --depth;
}

bool DispatchScope::Active()
{
    return depth > 0;
}

} // namespace platform
