#pragma once
// Decodes the first video stream of a file or an http(s) address into RGBA pictures with FFmpeg. Used
// by one thread at a time (the video worker). Addresses are confined: local paths and file:// open only
// files, http:// and https:// only network protocols (https verifies the server certificate), and
// anything else is refused, so an outside address cannot make the demuxer read or reach other things.
#include "engine/media/VideoFrame.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

class VideoDecoder {
public:
    /// Largest picture side accepted; larger claims are treated as a broken file.
    static constexpr int kMaxSide = 8192;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens `url` and its first video stream. `cancel`, when it turns true, makes blocking reads give up.
    /// Returns the error text, empty on success.
    std::string open(const std::string& url, const std::atomic<bool>* cancel = nullptr);
    const VideoInfo& info() const;

    /// Decodes the next picture (Picture), or reports the end of the clip with its end time (End), or
    /// why decoding cannot go on (Error).
    VideoFrame next();
    /// Goes back to the first picture; error text on failure.
    std::string rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes the first sound stream of the same kind of address into interleaved 16-bit samples at a
/// given rate and speaker count (libswresample), for a video's sound track. Same address rules.
class VideoSoundDecoder {
public:
    VideoSoundDecoder();
    ~VideoSoundDecoder();
    VideoSoundDecoder(const VideoSoundDecoder&) = delete;
    VideoSoundDecoder& operator=(const VideoSoundDecoder&) = delete;

    /// Opens `url` for its sound. Error text, empty on success; `present` tells a file without sound
    /// (no error) from one that has a track.
    std::string open(const std::string& url, int frequency, int channels, bool& present,
                     const std::atomic<bool>* cancel = nullptr);
    /// Replaces `samples` with the next decoded piece; false at the end or on an error (`error` set).
    bool next(std::vector<std::int16_t>& samples, std::string& error);
    /// Goes back to the start of the track; error text on failure.
    std::string rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lt
