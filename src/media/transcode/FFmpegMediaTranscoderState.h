#pragma once
// What the media transcoder keeps for one job beside the job's own tables:
// per-stream records sized from the real stream counts of each file, so no
// file with many streams can overrun a fixed table.
#include "media/engine/FFmpegEngineFields.h"
#include "media/loader/FFmpegUtilsOptions.h"
#include "media/loader/UnicodeProtocol.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AVCodec;
struct AVCodecContext;
struct AVInputFormat;
struct AVStream;

namespace tovrel {

struct TOutputStreamRecord {
    int FileIndex = 0;
    AVStream* Stream = nullptr;
    AVCodecContext* Codec = nullptr; // owned; opened by the transcoding run
    const AVCodec* Encoder = nullptr;
    bool StreamCopy = false;
    // The frame size was asked for (an option or a target), not the input's.
    bool SizeAsked = false;
    TBitstreamFilterChain BitstreamFilters;
};

// How an input was opened, so that it opens again the same way.
struct TInputRecipe {
    const AVInputFormat* Format = nullptr;
    TOptionValues Parameters;    // the demuxer's
    TOptionValues FormatOptions; // the generic ones
    std::array<const AVCodec*, mtCount> Forced{};
    bool PgmYuv = false;
    int ProgramId = 0;
    std::int64_t StartTime = 0; // where the input starts (0: no seek)
};

// An input closed while its task waits for its run: the file it read and
// what the job had set on its streams and programs.
struct TInputAside {
    struct TStream {
        int Type = 0;
        int CodecId = 0;
        int Discard = 0;
        int Format = 0;
        bool operator==(const TStream&) const = default;
    };
    TFileIdentity Identity;
    std::vector<TStream> Streams;
    std::vector<int> ProgramDiscards;
};

struct TMediaJobState {
    // The names the inputs were opened with, by input index.
    std::vector<std::string> InputFileNames;
    // The decoder forced for each stream of each input (nullptr: none), by
    // (input, stream) so a data stream between others shifts nothing.
    std::vector<std::vector<const AVCodec*>> ForcedDecoders;
    // The generic decoding options pending when each input was opened, by
    // input and then by media kind (video, audio), for that input's decoders.
    std::vector<std::array<TOptionValues, 2>> DecoderOptions;
    // By input index: how it was opened, and what it held while set aside.
    std::vector<TInputRecipe> InputRecipes;
    std::vector<std::optional<TInputAside>> InputsAside;
    std::vector<TOutputStreamRecord> OutputStreams;
    // The mux preload (microseconds) and loop count each output file was
    // opened with, by file index; a muxer that keeps one of them gets it when
    // its header is written.
    struct TMuxerSettings {
        std::int64_t Preload = 0;
        int Loop = -1;
    };
    std::vector<TMuxerSettings> OutputMuxerSettings;
};

} // namespace tovrel
