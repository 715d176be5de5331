/*
 * Lists ALSA's playback and capture devices, tests formats on them and opens them as threaded wave
 * devices. Callers name a device by its index in the list of its direction: Devices builds both
 * lists under the lock on first use, and Find turns an index into an entry or null. ProbeFormat
 * opens the device briefly and closes it again. OpenOutput and OpenInput open a sink or source by
 * the entry's PCM name, then hand it to the threaded object that takes the caller's callback.
 */
#include "platform/AlsaWaveBackend.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

#include "platform/AlsaPcm.h"
#include "platform/AlsaWaveSink.h"
#include "platform/AlsaWaveSource.h"
#include "platform/LastError.h"
#include "platform/ThreadedWaveIn.h"
#include "platform/ThreadedWaveOut.h"

namespace platform {

namespace {

// ALSA writes its own diagnostics to stderr; the caller gets our result codes.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_stream_t StreamOf(WaveDirection direction)
{
    return direction == WaveDirection::Output ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE;
}

// Asks the open device whether it takes the format, without configuring it.
int TestFormat(snd_pcm_t* pcm, const WaveFormat& format)
{
    snd_pcm_hw_params_t* params = nullptr;
    // This memory is on the stack and goes when the function returns, so no path has to free it.
    snd_pcm_hw_params_alloca(&params);
    const int error = snd_pcm_hw_params_any(pcm, params);
    if (error < 0) {
        SetLastSystemError(-error);
        return WaveError;
    }
    snd_pcm_format_t sampleFormat;
    // The result needs no check: ProbeFormat has already refused widths that have no ALSA format.
    AlsaSampleFormat(format.bitsPerSample, &sampleFormat);
    // Each test returns 0 when the device takes the value. The last argument of the rate test, 0,
    // asks for exactly that rate.
    const bool taken = snd_pcm_hw_params_test_access(pcm, params, SND_PCM_ACCESS_RW_INTERLEAVED) == 0
        && snd_pcm_hw_params_test_format(pcm, params, sampleFormat) == 0
        && snd_pcm_hw_params_test_channels(pcm, params, unsigned(format.channels)) == 0
        && snd_pcm_hw_params_test_rate(pcm, params, unsigned(format.sampleRate), 0) == 0;
    return taken ? WaveOk : WaveBadFormat;
}

bool CanOpen(const char* name, snd_pcm_stream_t stream)
{
    snd_pcm_t* pcm = nullptr;
    // Non-blocking, so a device in use elsewhere fails at once instead of holding up the caller.
    if (snd_pcm_open(&pcm, name, stream, SND_PCM_NONBLOCK) < 0)
        return false;
    snd_pcm_close(pcm);
    return true;
}

std::string CardName(int card)
{
    char* name = nullptr;
    if (snd_card_get_name(card, &name) < 0 || !name)
        return "Card " + std::to_string(card);
    // ALSA allocates the name and leaves it to the caller to free, so it is copied first.
    std::string text = name;
    free(name);
    return text;
}

// Appends "plughw:C,D" for every PCM device of the card that has the stream.
void ListCardDevices(int card, snd_pcm_stream_t stream, std::vector<AlsaWaveBackend::Device>* devices)
{
    snd_ctl_t* control = nullptr;
    const std::string cardId = "hw:" + std::to_string(card);
    if (snd_ctl_open(&control, cardId.c_str(), 0) < 0)
        return;
    const std::string cardName = CardName(card);
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    // -1 asks for the first device, and ALSA sets -1 again after the last one, which ends the
    // loop. The card loop in ListDevices works the same way.
    int device = -1;
    while (snd_ctl_pcm_next_device(control, &device) == 0 && device >= 0) {
        snd_pcm_info_set_device(info, unsigned(device));
        snd_pcm_info_set_subdevice(info, 0);
        snd_pcm_info_set_stream(info, stream);
        // Fails for a device without this stream, such as a capture-only one while outputs are
        // listed; the search goes on with the next.
        if (snd_ctl_pcm_info(control, info) != 0)
            continue;
        const char* pcmName = snd_pcm_info_get_name(info);
        const std::string product = pcmName && *pcmName ? cardName + ": " + pcmName : cardName;
        // Device 3 of card 1 becomes "plughw:1,3".
        devices->push_back({"plughw:" + std::to_string(card) + "," + std::to_string(device), product});
    }
    snd_ctl_close(control);
}

std::vector<AlsaWaveBackend::Device> ListDevices(snd_pcm_stream_t stream)
{
    // Entry 0 is present even when no card is found, so the hardware devices start at index 1.
    std::vector<AlsaWaveBackend::Device> devices{{"default", "Default device"}};
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0)
        ListCardDevices(card, stream, &devices);
    return devices;
}

} // namespace

AlsaWaveBackend::AlsaWaveBackend()
{
    snd_lib_error_set_handler(QuietAlsa);
}

bool AlsaWaveBackend::MachineHasSound()
{
    // This is static and may run before a backend has been constructed, so it installs the handler
    // itself.
    snd_lib_error_set_handler(QuietAlsa);
    int card = -1;
    if (snd_card_next(&card) == 0 && card >= 0)
        return true;
    // A sound server can offer "default" on a machine without a card, so playback and then capture
    // are tried by opening it.
    return CanOpen("default", SND_PCM_STREAM_PLAYBACK) || CanOpen("default", SND_PCM_STREAM_CAPTURE);
}

const std::vector<AlsaWaveBackend::Device>& AlsaWaveBackend::Devices(WaveDirection direction)
{
    // The lock guards the one-time listing. The returned reference stays valid after it is
    // released, because neither list changes once listed is set.
    std::lock_guard<std::mutex> guard(lock);
    if (!listed) {
        outputs = ListDevices(SND_PCM_STREAM_PLAYBACK);
        inputs = ListDevices(SND_PCM_STREAM_CAPTURE);
        listed = true;
    }
    return direction == WaveDirection::Output ? outputs : inputs;
}

const AlsaWaveBackend::Device* AlsaWaveBackend::Find(WaveDirection direction, int device)
{
    const std::vector<Device>& devices = Devices(direction);
    // The sign is checked before the cast, which would turn -1 into a huge index. With two
    // devices, 0 and 1 are found and 2 gives null.
    return device >= 0 && size_t(device) < devices.size() ? &devices[size_t(device)] : nullptr;
}

std::string AlsaWaveBackend::ProductName(WaveDirection direction, int device)
{
    const Device* found = Find(direction, device);
    return found ? found->product : std::string();
}

int AlsaWaveBackend::DeviceCount(WaveDirection direction)
{
    return int(Devices(direction).size());
}

int AlsaWaveBackend::ProbeFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    const Device* found = Find(direction, device);
    if (!found)
        return WaveBadDeviceId;
    snd_pcm_format_t sampleFormat;
    // Checked before opening, so a format that can never work does not touch the device.
    if (!IsConsistentPcmFormat(format) || !AlsaSampleFormat(format.bitsPerSample, &sampleFormat))
        return WaveBadFormat;
    snd_pcm_t* pcm = nullptr;
    const int error = snd_pcm_open(&pcm, found->pcm.c_str(), StreamOf(direction), SND_PCM_NONBLOCK);
    if (error < 0)
        return AlsaOpenFailure(error);
    const int result = TestFormat(pcm, format);
    snd_pcm_close(pcm);
    return result;
}

int AlsaWaveBackend::OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                                std::unique_ptr<WaveOutDevice>* opened)
{
    const Device* found = Find(WaveDirection::Output, device);
    if (!found)
        return WaveBadDeviceId;
    auto sink = std::make_unique<AlsaWaveSink>();
    // On failure the sink is destroyed on return and *opened is left as it was.
    const int result = sink->Open(found->pcm, format);
    if (result != WaveOk)
        return result;
    *opened = std::make_unique<ThreadedWaveOut>(std::move(sink), format, callback, instance);
    return WaveOk;
}

int AlsaWaveBackend::OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                               std::unique_ptr<WaveInDevice>* opened)
{
    const Device* found = Find(WaveDirection::Input, device);
    if (!found)
        return WaveBadDeviceId;
    auto source = std::make_unique<AlsaWaveSource>();
    const int result = source->Open(found->pcm, format);
    // As for output, a ThreadedWaveIn is built only around a source that has opened, and owns it
    // from then on.
    if (result != WaveOk)
        return result;
    *opened = std::make_unique<ThreadedWaveIn>(std::move(source), format, callback, instance);
    return WaveOk;
}

} // namespace platform
