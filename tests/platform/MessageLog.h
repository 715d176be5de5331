#pragma once

#include <initializer_list>
#include <string>

// One line of a handler log: the handler's name and its arguments.
inline std::string Entry(const char* name, std::initializer_list<long long> values)
{
    std::string text = name;
    for (long long value : values)
        text += " " + std::to_string(value);
    return text;
}
