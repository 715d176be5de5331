/*
 * Loads three FFmpeg libraries with dlopen and fills the function pointers of a single AvLibraries
 * object. Get runs Open on its first call and keeps the outcome, success or failure, for the rest
 * of the run. Open loads the libraries and then binds the functions one by one; the first problem
 * met is the one reported, because later ones find the text already filled.
 */
#include "platform/AvLibraries.h"

#include <dlfcn.h>

extern "C" {
#include <libavutil/avutil.h>
}

namespace platform {

namespace {

// Opened by the major version the program was built against, the one whose
// functions it calls; never closed, as FFmpeg keeps state for the run.
void* OpenLibrary(const char* name, int major, std::string* problem)
{
    const std::string file = std::string(name) + ".so." + std::to_string(major);
    // RTLD_NOW resolves the library's functions at once, so an unresolved one fails here rather
    // than in the middle of an export.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr && problem->empty()) {
        const char* text = dlerror();
        *problem = text != nullptr ? text : file + ": cannot be opened";
    }
    return handle;
}

// A null library skips dlsym, since glibc takes a null handle as RTLD_DEFAULT and would search
// what the program has already loaded.
template <class Function> bool Bind(void* library, const char* name, Function* function, std::string* problem)
{
    *function = library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    if (*function == nullptr && problem->empty())
        *problem = std::string(name) + " is missing from the installed FFmpeg libraries";
    return *function != nullptr;
}

} // namespace

// Bind stands to the left of && so that it runs even when ok is already false, and one failure
// leaves ok false to the end.
#define WENDMOOR_BIND(library, name) ok = Bind(library, #name, &name, problem) && ok

bool AvLibraries::Open(std::string* problem)
{
    // A library that fails to open does not end the function: its null handle makes each of its
    // binds fail, so the result is false and the text keeps the earlier reason.
    void* util = OpenLibrary("libavutil", LIBAVUTIL_VERSION_MAJOR, problem);
    void* codec = OpenLibrary("libavcodec", LIBAVCODEC_VERSION_MAJOR, problem);
    void* format = OpenLibrary("libavformat", LIBAVFORMAT_VERSION_MAJOR, problem);
    bool ok = true;
    WENDMOOR_BIND(util, av_channel_layout_copy);
    WENDMOOR_BIND(util, av_channel_layout_default);
    WENDMOOR_BIND(util, av_dict_set);
    WENDMOOR_BIND(util, av_frame_alloc);
    WENDMOOR_BIND(util, av_frame_free);
    WENDMOOR_BIND(util, av_frame_get_buffer);
    WENDMOOR_BIND(util, av_frame_unref);
    WENDMOOR_BIND(util, av_free);
    WENDMOOR_BIND(util, av_freep);
    WENDMOOR_BIND(util, av_log_set_level);
    WENDMOOR_BIND(util, av_malloc);
    WENDMOOR_BIND(codec, av_packet_alloc);
    WENDMOOR_BIND(codec, av_packet_free);
    WENDMOOR_BIND(codec, av_packet_rescale_ts);
    WENDMOOR_BIND(codec, avcodec_alloc_context3);
    WENDMOOR_BIND(codec, avcodec_find_encoder);
    WENDMOOR_BIND(codec, avcodec_free_context);
    WENDMOOR_BIND(codec, avcodec_open2);
    WENDMOOR_BIND(codec, avcodec_parameters_from_context);
    WENDMOOR_BIND(codec, avcodec_receive_packet);
    WENDMOOR_BIND(codec, avcodec_send_frame);
    WENDMOOR_BIND(format, av_interleaved_write_frame);
    WENDMOOR_BIND(format, av_write_trailer);
    WENDMOOR_BIND(format, avformat_alloc_output_context2);
    WENDMOOR_BIND(format, avformat_free_context);
    WENDMOOR_BIND(format, avformat_new_stream);
    WENDMOOR_BIND(format, avformat_write_header);
    WENDMOOR_BIND(format, avio_alloc_context);
    WENDMOOR_BIND(format, avio_context_free);
    WENDMOOR_BIND(format, avio_flush);
    return ok;
}

#undef WENDMOOR_BIND

const AvLibraries* AvLibraries::Get(std::string* problem)
{
    // Static like the result, because the lambda runs only once; later calls that get null can
    // still be told why.
    static std::string reason;
    static const AvLibraries* const opened = [] {
        static AvLibraries libraries;
        return libraries.Open(&reason) ? &libraries : nullptr;
    }();
    if (opened == nullptr && problem != nullptr)
        *problem = reason;
    return opened;
}

} // namespace platform
