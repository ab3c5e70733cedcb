/*
 * Opens a video address through FFmpeg and hands out its pictures as RGBA images and its sound as
 * 16-bit samples, one call at a time. Both decoders open through openInput(), which fixes the
 * protocols, timeouts and cancel flag, then run the same loop: take what the codec has ready,
 * otherwise feed it one more packet of the chosen stream, and at the end of the file drain it. The
 * two share no state, so each opens the address for itself and keeps its own position. A
 * successful open() must come before next() or rewind().
 */
#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace lt {

namespace {

constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr int kMaxBadPackets = 64; // damaged packets in a row before the stream counts as broken

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Both decoders reach this through openInput(), possibly on different threads; the once flag lets
// a single caller do the setup while others wait. The log level applies to the whole process.
void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        avformat_network_init();
    });
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, which percentDecode() uses as its
// test.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "%20" into 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it is
// kept as it stands, so "50%" and "%zz" pass through unchanged.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // The loop's own increment skips the percent sign, this the two digits.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Only `s` is lowered before the comparison, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Where an address may lead: the FFmpeg address to open and the protocols it (and anything it refers
// to, such as playlist entries) may use.
struct Source {
    std::string address;
    std::string protocols;
    bool network = false;
    std::string error;
};

Source resolve(const std::string& url) {
    Source s;
    if (url.empty()) {
        s.error = "no video address";
    } else if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) {
        s.address = url;
        s.protocols = "http,https,tcp,tls";
        s.network = true;
    } else if (startsWithNoCase(url, "file://")) {
        std::string path = percentDecode(url.substr(7));
        if (startsWithNoCase(path, "localhost/")) path = path.substr(9);
        s.address = "file:" + path;
        s.protocols = "file";
    } else if (const auto colon = url.find("://"); colon != std::string::npos &&
               std::all_of(url.begin(), url.begin() + long(colon), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        s.error = "unsupported video address: " + url.substr(0, colon) + "://";
    } else {
        // A plain path; the explicit protocol keeps a name with a colon from being read as an address.
        s.address = "file:" + url;
        s.protocols = "file";
    }
    return s;
}

// FFmpeg calls this during blocking work and gives up when it returns 1. A null flag means the
// work cannot be cancelled. Relaxed order is enough because the flag announces no other data.
int interruptRequested(void* opaque) {
    const auto* flag = static_cast<const std::atomic<bool>*>(opaque);
    return flag && flag->load(std::memory_order_relaxed) ? 1 : 0;
}

// Opens an address under the confinement above; error text, empty on success.
std::string openInput(const std::string& url, const std::atomic<bool>* cancel, AVFormatContext*& format) {
    initOnce();
    const Source src = resolve(url);
    if (!src.error.empty()) return src.error;

    // Allocated by hand, since the interrupt callback has to be in place before the open, which
    // may itself block on the network.
    format = avformat_alloc_context();
    if (!format) return "out of memory";
    // The context keeps this pointer for later reads too, so the flag must outlive the open input.
    // The cast only fits the callback's untyped parameter; the flag is never written through it.
    format->interrupt_callback = {&interruptRequested, const_cast<std::atomic<bool>*>(cancel)};
    AVDictionary* opts = nullptr;
    // FFmpeg refuses any protocol not listed, so a playlist from the web cannot lead to a local
    // file, nor a local one to the network.
    av_dict_set(&opts, "protocol_whitelist", src.protocols.c_str(), 0);
    if (src.network) {
        av_dict_set(&opts, "rw_timeout", "15000000", 0); // µs: a dead connection fails instead of hanging
        av_dict_set(&opts, "tls_verify", "1", 0);
        // The option is given only when the bundle exists, as naming an absent file would make the
        // TLS setup fail.
        if (std::filesystem::exists(kCaBundle)) av_dict_set(&opts, "ca_file", kCaBundle, 0);
    }
    int r = avformat_open_input(&format, src.address.c_str(), nullptr, &opts);
    // The open leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&opts);
    if (r < 0) return "cannot open video: " + avError(r); // format was freed by the failed open
    // Unlike a failed open, this failure leaves `format` allocated; the caller's close() releases
    // it.
    if ((r = avformat_find_stream_info(format, nullptr)) < 0) return "not a video: " + avError(r);
    return {};
}

} // namespace

// Owns the FFmpeg objects of one open video and the clock of its pictures. A null `codec` marks it
// as not open, and `lastTime` is -1 until the first picture has been delivered.
struct VideoDecoder::Impl {
    std::string url;
    const std::atomic<bool>* cancel = nullptr;
    VideoInfo info;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<std::uint8_t> converted;
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = AV_NOPTS_VALUE;
    double frameDuration = 1.0 / 25;
    double lastTime = -1;
    bool draining = false;

    ~Impl() { close(); }

    // May be called at any time and repeatedly, also after an open that stopped halfway: the free
    // functions accept null. They also reset their pointers, except sws_freeContext(), which gets
    // a copy and so needs the line after it.
    void close() {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream = -1;
    }

    // Expects a closed state with `url` and `cancel` already set. An error return leaves whatever
    // was built so far for close() to release.
    std::string open() {
        if (std::string err = openInput(url, cancel, format); !err.empty()) return err;
        int r = 0;

        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for this video" : "no video stream";
        AVStream* st = format->streams[stream];
        const AVCodecParameters* par = st->codecpar;
        // Checked before the codec is set up, because these sizes become the size of each output
        // picture and of its buffers.
        if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide)
            return "unsupported picture size " + std::to_string(par->width) + "x" + std::to_string(par->height);

        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, par) < 0) return "cannot set up the decoder";
        codec->thread_count = 2;
        if ((r = avcodec_open2(codec, decoder, nullptr)) < 0) return "cannot open the decoder: " + avError(r);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) return "out of memory";

        timeBase = st->time_base;
        // May be unknown (AV_NOPTS_VALUE); picture() then takes the first timestamp it meets as
        // the start.
        startPts = st->start_time;
        info.width = par->width;
        info.height = par->height;
        const AVRational rate = av_guess_frame_rate(format, st, nullptr);
        info.frameRate = (rate.num > 0 && rate.den > 0) ? av_q2d(rate) : 0;
        if (info.frameRate > 0) frameDuration = 1.0 / info.frameRate;
        // The stream counts in its own time base, the container in microseconds: 900000 ticks of
        // 1/90000 s and 10000000 µs both give 10 s. When neither is known, next() fills in the
        // length at the end of the video.
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0) info.length = double(st->duration) * av_q2d(timeBase);
        else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            info.length = double(format->duration) / AV_TIME_BASE;
        lastTime = -1;
        draining = false;
        return {};
    }

    // Converts the decoded `frame` to RGBA and gives it a time in seconds from the start of the
    // clip. The caller still owns the frame and releases it afterwards.
    VideoFrame picture() {
        VideoFrame out;
        // The size is checked again for each picture, as a stream may change it midway, whatever
        // its header said.
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) {
            out.kind = VideoFrame::Kind::Error;
            out.error = "broken picture size";
            return out;
        }
        // Reuses the scaler while size and format stay the same and replaces it when they change.
        // The output size is always that of `info`, so a stream that changes resolution still
        // yields pictures of one size.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), info.width,
                                      info.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            out.kind = VideoFrame::Kind::Error;
            out.error = "cannot convert the picture format";
            return out;
        }
        // The converter's vector code writes whole blocks of pixels, past the end of a row whose width is
        // not a multiple of the block (540 pixels, for one): convert into padded rows, then copy.
        const int rowBytes = info.width * 4;
        // Rounds up to a multiple of 64: 540 pixels take 2160 bytes, and (2160 + 63) / 64 = 34
        // blocks make a stride of 2176.
        const int stride = (rowBytes + 63) / 64 * 64;
        converted.resize(std::size_t(stride) * std::size_t(info.height) + 256);
        std::uint8_t* dst[4] = {converted.data(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, strides);
        out.image = Image(info.width, info.height);
        for (int y = 0; y < info.height; ++y)
            std::memcpy(out.image.pixels.data() + std::size_t(y) * std::size_t(rowBytes),
                        converted.data() + std::size_t(y) * std::size_t(stride), std::size_t(rowBytes));

        const std::int64_t pts = frame->best_effort_timestamp;
        // The fallback for a picture without a timestamp: one frame duration after the previous
        // one, or 0 for the first.
        double t = lastTime < 0 ? 0 : lastTime + frameDuration;
        if (pts != AV_NOPTS_VALUE) {
            if (startPts == AV_NOPTS_VALUE) startPts = pts;
            // With a start of 90000 and a time base of 1/90000, a timestamp of 93600 gives 3600 /
            // 90000 = 0.04 s.
            t = double(pts - startPts) * av_q2d(timeBase);
        }
        out.time = std::max({t, lastTime, 0.0}); // shown in order, never before the clip starts
        lastTime = out.time;
        return out;
    }

    // Returns one picture, the end or an error. The decoder is always asked for output first,
    // since one packet may yield no picture or several, and a packet is read only when it has
    // nothing ready.
    VideoFrame next() {
        if (!codec) return {VideoFrame::Kind::Error, {}, 0, "video not open"};
        // Counts within this call only and returns to 0 when a packet is accepted.
        int badPackets = 0;
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                VideoFrame out = picture();
                av_frame_unref(frame);
                return out;
            }
            if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && draining)) {
                // The end lies one frame duration after the last picture starts: 9.96 s at 25
                // pictures a second ends at 10 s. Calling next() again gives the same end.
                VideoFrame end{VideoFrame::Kind::End, {}, lastTime < 0 ? 0 : lastTime + frameDuration, {}};
                if (info.length <= 0) info.length = end.time;
                return end;
            }
            if (r != AVERROR(EAGAIN)) return {VideoFrame::Kind::Error, {}, 0, "cannot decode the video: " + avError(r)};

            r = av_read_frame(format, packet);
            if (r == AVERROR_EOF) {
                avcodec_send_packet(codec, nullptr); // flush the pictures the decoder still holds
                draining = true;
                continue;
            }
            if (r < 0) {
                // An interrupted read fails like any other, so the flag is what tells a requested
                // stop from a real read error.
                const bool cancelled = cancel && cancel->load();
                return {VideoFrame::Kind::Error, {}, 0, cancelled ? "cancelled" : "cannot read the video: " + avError(r)};
            }
            // The container interleaves its streams, so sound and other packets come along and are
            // dropped here.
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            r = avcodec_send_packet(codec, packet);
            // The decoder holds its own reference to data it still needs, so the packet can be
            // emptied at once for the next read.
            av_packet_unref(packet);
            // The first 64 damaged packets in a row are skipped; the 65th fails this test and is
            // reported by the line below.
            if (r == AVERROR_INVALIDDATA && ++badPackets <= kMaxBadPackets) continue; // skip a damaged packet
            if (r < 0 && r != AVERROR(EAGAIN)) return {VideoFrame::Kind::Error, {}, 0, "cannot decode the video: " + avError(r)};
            if (r == 0) badPackets = 0;
        }
    }

    // Goes back to the start so that the next picture has a time near 0 again. The seek keeps
    // `info`, including a length learned at the end; the reopen reads it anew.
    std::string rewind() {
        const std::int64_t target = startPts == AV_NOPTS_VALUE ? 0 : startPts;
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) >= 0) {
            // Without the flush the decoder would still hand out pictures from the old position,
            // and after draining it would accept no more packets.
            avcodec_flush_buffers(codec);
            lastTime = -1;
            draining = false;
            return {};
        }
        // Streams that cannot seek start over from a fresh connection.
        close();
        info = {};
        return open();
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

// Replaces any video already open. The address is copied so that rewind() can connect again, but
// `cancel` is kept as a pointer and must stay valid while the video is open.
std::string VideoDecoder::open(const std::string& url, const std::atomic<bool>* cancel) {
    impl_->close();
    impl_->info = {};
    impl_->url = url;
    impl_->cancel = cancel;
    std::string err = impl_->open();
    if (!err.empty()) impl_->close();
    return err;
}

// Refers to live data: next() may fill in the length at the end, and open() resets all of it.
const VideoInfo& VideoDecoder::info() const { return impl_->info; }

VideoFrame VideoDecoder::next() { return impl_->next(); }

std::string VideoDecoder::rewind() {
    if (!impl_->format) return "video not open";
    return impl_->rewind();
}

// The sound counterpart of the video state, with a resampler in place of the scaler. `frequency`
// and `channels` describe the output, not the file, and must be set before open().
struct VideoSoundDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwrContext* resampler = nullptr;
    int stream = -1;
    int frequency = 0;
    int channels = 0;
    bool draining = false;
    bool flushed = false;

    ~Impl() { close(); }

    void close() {
        swr_free(&resampler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream = -1;
    }

    // Three outcomes: an error text, no error with `present` false (nothing to play), or no error
    // with `present` true.
    std::string open(const std::string& url, const std::atomic<bool>* cancel, bool& present) {
        present = false;
        if (std::string err = openInput(url, cancel, format); !err.empty()) return err;
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return {}; // no sound: the video plays silently
        const AVCodecParameters* par = format->streams[stream]->codecpar;
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, par) < 0) return "cannot set up the sound decoder";
        int r = avcodec_open2(codec, decoder, nullptr);
        if (r < 0) return "cannot open the sound decoder: " + avError(r);
        // Read from the opened codec, because a decoder may settle its rate and channels only
        // while opening.
        if (codec->sample_rate <= 0 || codec->sample_rate > 384000 || codec->ch_layout.nb_channels <= 0)
            return "unsupported sound format";
        AVChannelLayout out{};
        av_channel_layout_default(&out, channels);
        // Output is interleaved 16-bit samples in the usual layout for the wanted channel count;
        // the resampler keeps its own copy, so `out` is released right after, even on failure.
        r = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, frequency, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        if (r < 0 || swr_init(resampler) < 0) return "cannot convert the sound format";
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) return "out of memory";
        present = true;
        return {};
    }

    // Replaces `samples` with the converted sound; a null `in` asks for what the resampler still
    // holds. Success may leave `samples` empty.
    bool convert(const AVFrame* in, std::vector<std::int16_t>& samples, std::string& error) {
        const int inFrames = in ? in->nb_samples : 0;
        // An upper bound that includes samples held from earlier calls. The buffer is sized for it
        // and cut down afterwards: 1024 stereo frames from 48000 to 44100 Hz end up as about 941
        // frames, or 1882 values.
        const int room = swr_get_out_samples(resampler, inFrames);
        if (room < 0) {
            error = "cannot convert the sound";
            return false;
        }
        samples.resize(std::size_t(room) * std::size_t(channels));
        std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(samples.data())};
        const int n = swr_convert(resampler, dst, room, in ? const_cast<const std::uint8_t**>(in->extended_data) : nullptr,
                                  inFrames);
        if (n < 0) {
            error = "cannot convert the sound: " + avError(n);
            return false;
        }
        samples.resize(std::size_t(n) * std::size_t(channels));
        return true;
    }

    // Fills `samples` with the next stretch of sound. False means the end or a failure, and
    // `error` is written only on failure, so it should be empty on entry to tell them apart.
    bool next(std::vector<std::int16_t>& samples, std::string& error) {
        samples.clear();
        if (!codec) return false;
        int badPackets = 0;
        for (;;) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                const bool ok = convert(frame, samples, error);
                av_frame_unref(frame);
                if (!ok) return false;
                if (!samples.empty()) return true;
                // The resampler may keep a short input entirely to itself; reading on avoids
                // returning an empty block, which would look like the end.
                continue;
            }
            if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && draining)) {
                if (flushed) return false;
                // Set before the conversion so that the remainder is asked for once; the following
                // call then reports the end.
                flushed = true; // what the resampler still holds
                return convert(nullptr, samples, error) && !samples.empty();
            }
            if (r != AVERROR(EAGAIN)) {
                error = "cannot decode the sound: " + avError(r);
                return false;
            }
            r = av_read_frame(format, packet);
            if (r == AVERROR_EOF) {
                avcodec_send_packet(codec, nullptr);
                draining = true;
                continue;
            }
            if (r < 0) {
                error = "cannot read the sound: " + avError(r);
                return false;
            }
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            r = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (r == AVERROR_INVALIDDATA && ++badPackets <= kMaxBadPackets) continue;
            if (r < 0 && r != AVERROR(EAGAIN)) {
                error = "cannot decode the sound: " + avError(r);
                return false;
            }
            if (r == 0) badPackets = 0;
        }
    }
};

VideoSoundDecoder::VideoSoundDecoder() : impl_(std::make_unique<Impl>()) {}
VideoSoundDecoder::~VideoSoundDecoder() = default;

std::string VideoSoundDecoder::open(const std::string& url, int frequency, int channels, bool& present,
                                    const std::atomic<bool>* cancel) {
    impl_->close();
    // Out-of-range requests are pulled into range rather than refused: 0 channels become 1, and 12
    // become 8.
    impl_->frequency = std::max(1, frequency);
    impl_->channels = std::clamp(channels, 1, 8);
    impl_->draining = impl_->flushed = false;
    std::string err = impl_->open(url, cancel, present);
    // A video without sound is closed here as well, so next() returns false at once and rewind()
    // reports that no sound is open.
    if (!err.empty() || !present) {
        impl_->close();
        present = false;
    }
    return err;
}

bool VideoSoundDecoder::next(std::vector<std::int16_t>& samples, std::string& error) { return impl_->next(samples, error); }

// Seeks only, with no reconnection: a source that cannot seek gives an error, and the sound must
// then be opened again by the caller.
std::string VideoSoundDecoder::rewind() {
    if (!impl_->format || !impl_->codec) return "sound not open";
    const AVStream* st = impl_->format->streams[impl_->stream];
    const std::int64_t target = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    if (av_seek_frame(impl_->format, impl_->stream, target, AVSEEK_FLAG_BACKWARD) < 0) return "cannot go back to the start of the sound";
    avcodec_flush_buffers(impl_->codec);
    // Drop what the resampler holds from the old position.
    swr_close(impl_->resampler);
    // Closing drops the buffered samples but keeps the settings, so the resampler can be started
    // again without being configured anew.
    if (swr_init(impl_->resampler) < 0) return "cannot convert the sound format";
    // Both flags must fall: `draining` would turn the first request for input into the end, and
    // `flushed` would later withhold the last samples.
    impl_->draining = impl_->flushed = false;
    return {};
}

} // namespace lt
