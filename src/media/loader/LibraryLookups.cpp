/*
 * Remembers the answers of name lookups in the loaded media libraries, with one process-wide table
 * per answer type. The key joins the bytes of a library function's or class's address, the option
 * flags and the looked-up name, so encoder and decoder lookups share one table of codec pointers
 * yet never share answers. A null answer is remembered like any other.
 */
#include "media/loader/LibraryLookups.h"

#include "media/loader/FFmpegLoaderEntries.h"

#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace tovrel {
namespace {

// Answers by key; the key names the library (by the address of what is
// asked) as well as the name looked up.
template <class Value> class TRemembered {
public:
    // The lock is not held while look() runs, so two threads may both look up a new key; emplace
    // keeps whichever answer arrived first, and each thread still returns its own.
    template <class Look> Value Get(const void* library, int flags, std::string_view name, Look look)
    {
        // The pointer's own bytes, not what it points to, start the key.
        std::string key(reinterpret_cast<const char*>(&library), sizeof library);
        key.append(reinterpret_cast<const char*>(&flags), sizeof flags);
        key.append(name);
        {
            const std::lock_guard lock(mutex_);
            if (const auto found = answers_.find(key); found != answers_.end())
                return found->second;
        }
        const Value value = look();
        const std::lock_guard lock(mutex_);
        answers_.emplace(std::move(key), value);
        return value;
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, Value> answers_;
};

template <class Value> TRemembered<Value>& Remembered()
{
    static TRemembered<Value> remembered;
    return remembered;
}

} // namespace

const AVCodec* FindEncoderByName(const std::string& name)
{
    return Remembered<const AVCodec*>().Get(reinterpret_cast<const void*>(FF.avcodec_find_encoder_by_name), 0, name,
                                            [&] { return FF.avcodec_find_encoder_by_name(name.c_str()); });
}

const AVCodec* FindDecoderByName(const std::string& name)
{
    return Remembered<const AVCodec*>().Get(reinterpret_cast<const void*>(FF.avcodec_find_decoder_by_name), 0, name,
                                            [&] { return FF.avcodec_find_decoder_by_name(name.c_str()); });
}

const AVOption* FindOwnOption(void* object, const char* name, int optionFlags)
{
    // An object with options has its AVClass pointer as first member; that class, not the object,
    // keys the answer, so all objects of one class share it. A null object or class gives null
    // without a lookup.
    const AVClass* objectClass = object ? *static_cast<const AVClass* const*>(object) : nullptr;
    if (!objectClass)
        return nullptr;
    return Remembered<const AVOption*>().Get(objectClass, optionFlags, name,
                                             [&] { return FF.av_opt_find(object, name, nullptr, optionFlags, 0); });
}

const AVOutputFormat* GuessFormatByFileName(const std::string& fileName)
{
    // Without a '%' the name is no picture sequence's, and the guess reads
    // only what follows its last dot.
    if (fileName.find('%') != std::string::npos)
        return FF.av_guess_format(nullptr, fileName.c_str(), nullptr);
    // For "clip.mp4" the key is ".mp4"; names without a dot all share the empty key.
    const std::size_t dot = fileName.rfind('.');
    const std::string_view extension =
        dot == std::string::npos ? std::string_view() : std::string_view(fileName).substr(dot);
    return Remembered<const AVOutputFormat*>().Get(
        reinterpret_cast<const void*>(FF.av_guess_format), 0, extension,
        [&] { return FF.av_guess_format(nullptr, fileName.c_str(), nullptr); });
}

} // namespace tovrel
