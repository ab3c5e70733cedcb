#pragma once
// Decodes the first video stream of a file or an http(s) address into RGBA pictures with FFmpeg. Used
// by one thread at a time (the video worker). Addresses are confined: local paths and file:// open only
// files, http:// and https:// only network protocols (https verifies the server certificate), and
// anything else is refused, so an outside address cannot make the demuxer read or reach other things.
#include "engine/media/VideoFrame.h"

#include <atomic>
#include <memory>
#include <string>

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

} // namespace lt
