// Stands in for an outside library in the loader's tests.
extern "C" __attribute__((visibility("default"))) int LoaderProbe()
{
    return 42;
}
