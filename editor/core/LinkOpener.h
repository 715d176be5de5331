#pragma once

#include <functional>
#include <string>

// Opens a link target (OpenInBrowser) on a thread of its own, so an opener
// that takes seconds to answer leaves the windows answering, and hands the
// result to `done` on the GUI thread. Without a GUI event loop the result
// is dropped.
class LinkOpener {
public:
    static void Open(const std::string& target, std::function<void(int result)> done);
};
