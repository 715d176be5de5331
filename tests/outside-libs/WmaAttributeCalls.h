#pragma once

#include <string>

#include "WmaAttributes.h"
#include "platform/OutsideLibrary.h"

// The WMA attribute library loaded from the program folder as Editor loads
// it. Get reads into a heap buffer of exactly the size the program passes,
// so the address sanitizer sees a write past it.
struct AttributeRead {
    int result = -1;
    std::string value;
    bool terminated = false; // a zero inside the buffer
};

class WmaAttributeCalls {
public:
    WmaAttributeCalls();

    bool Loaded() const { return get && set; }
    AttributeRead Get(const std::string& path, const std::string& name) const;
    int Set(const std::string& path, const std::string& name, const std::string& value) const;

private:
    platform::OutsideLibrary library;
    WMAGetAttributeFunction get = nullptr;
    WMASetAttributeFunction set = nullptr;
};
