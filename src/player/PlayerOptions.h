#pragma once
// The player's settings as the engine threads read them. Those a caller may
// change during a playback are atomic; the decoder options are read when a
// stream opens and are meant to be set before Open.
#include "player/PlayerTypes.h"

#include <atomic>
#include <cstdint>
#include <string>

struct AVInputFormat;

namespace tovrel {

struct TPlayerOptions {
    // Changeable at any time.
    std::atomic<float> AspectRatio{0};
    std::atomic<int> AudioVolume{128};
    std::atomic<bool> Mute{false};
    std::atomic<bool> Hook{false};
    std::atomic<TShowAudio> ShowAudio{saWave};
    std::atomic<bool> VerticalFlip{false};
    std::atomic<bool> TriggerEventInMainThread{true};
    std::atomic<std::int64_t> PlayTime{kNoPTS};
    std::atomic<TRepeatType> RepeatType{rtStop};
    std::atomic<std::int64_t> start_time{kNoPTS};
    std::atomic<int> framedrop{1};
    std::atomic<int> rdftspeed{20};
    std::atomic<int> ScreenWidth{0}, ScreenHeight{0};

    // Read by the read and decode threads; set before Open.
    bool DisableAudio = false;
    bool DisableVideo = false;
    bool DisableDisplay = false;
    int FrameWidth = 0, FrameHeight = 0;
    int FramePixFmt = -1;
    TAudioDriver AudioDriver = adDefault;
    TVideoDriver VideoDriver = vdDefault;
    bool is_full_screen = false;
    std::string VideoFilters;
    int SwsFlags = 4;
    const AVInputFormat* FileIformat = nullptr;
    Tav_sync_type av_sync_type = AV_SYNC_AUDIO_MASTER;
    // The stream of each kind to play, counted among the file's streams of that
    // kind; -1 lets the player choose.
    int wanted_video_stream = -1;
    int wanted_audio_stream = -1;
    int wanted_subtitle_stream = -1;
    int seek_by_bytes = -1;
    // The decoder's debug and skip settings have no property: they keep
    // their field names.
    int Fdebug = 0, debug_mv = 0;
    int workaround_bugs = 1;
    bool fast = false, genpts = false;
    int lowres = 0, idct_algo = 0;
    int Fskip_frame = 0, Fskip_idct = 0, Fskip_loop_filter = 0;
    int error_recognition = 1, error_concealment = 3;
    int decoder_reorder_pts = -1;
};

} // namespace tovrel
