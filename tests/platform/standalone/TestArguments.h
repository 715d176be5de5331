#pragma once

// The command line a test's own Qt application object is built from; it
// must outlive the object, which keeps a reference to it.
class TestArguments {
public:
    int& Count() { return argc; }
    char** Values() { return argv; }

private:
    int argc = 1;
    char name[6] = "tests";
    char* argv[2] = {name, nullptr};
};
