/*
 * Tests that the remembered lookups for encoders, decoders, output formats by file name, and an
 * object's own options return the very pointers the library returns when asked directly. Each
 * lookup is run twice, so the second pass is answered from memory. The questions are ordered so
 * that an answer kept under too short a key would be handed to a different question.
 */
#include "media/loader/LibraryLookups.h"

#include "FFmpegLoaderTestSupport.h"
#include "media/loader/FFmpegLoaderEntries.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrel::test {
namespace {

using LibraryLookupsTest = TRealLibrariesTest;

// Each remembered answer is the library's own, asked twice and in an order
// where answers kept under too short a key (the name alone) would be handed
// to the next question.
TEST_F(LibraryLookupsTest, RememberedAnswersAreTheLibrarysOwn)
{
    // The second pass must match too, now that every answer is remembered.
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* name : {"mpeg4", "aac", "h264", "no-such-codec"}) {
            EXPECT_EQ(FindEncoderByName(name), FF.avcodec_find_encoder_by_name(name)) << name;
            EXPECT_EQ(FindDecoderByName(name), FF.avcodec_find_decoder_by_name(name)) << name;
        }
        // Names that differ only in case, in extension or by a frame-number pattern must each get
        // the library's own answer.
        for (const char* name : {"out.mp4", "OUT.MP4", "out.mkv", "out", "dir.avi/out", "frame%03d.png", "other.png",
                                 "frame%03d.mp4", "out.nosuch"})
            EXPECT_EQ(GuessFormatByFileName(name), FF.av_guess_format(nullptr, name, nullptr)) << name;
    }

    AVCodecContext* codec = FF.avcodec_alloc_context3(nullptr);
    AVFormatContext* format = FF.avformat_alloc_context();
    ASSERT_TRUE(codec && format);
    // The same name is asked on different objects and with different flags, so the object and the
    // flags must both be part of the key.
    const struct {
        void* object;
        const char* name;
        int flags;
    } options[] = {
        {codec, "g", AV_OPT_FLAG_VIDEO_PARAM},
        {codec, "g", AV_OPT_FLAG_AUDIO_PARAM},
        {codec, "b", 0},
        {format, "b", 0},
        {format, "probesize", 0},
        {codec, "probesize", 0},
        {codec, "no-such-option", 0},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& option : options)
            EXPECT_EQ(FindOwnOption(option.object, option.name, option.flags),
                      FF.av_opt_find(option.object, option.name, nullptr, option.flags, 0))
                << option.name << " " << option.flags;
    // "g" is found with the video flag but not with the audio one.
    EXPECT_NE(FindOwnOption(codec, "g", AV_OPT_FLAG_VIDEO_PARAM), nullptr);
    EXPECT_EQ(FindOwnOption(codec, "g", AV_OPT_FLAG_AUDIO_PARAM), nullptr);
    // A null object gives null.
    EXPECT_EQ(FindOwnOption(nullptr, "g", 0), nullptr);
    FF.avformat_free_context(format);
    FF.avcodec_free_context(&codec);
}

} // namespace
} // namespace tovrel::test
