/*
 * Decodes GIF data held in memory into full RGBA canvases, one per frame. giflib parses the stream
 * through readMemory(), and Composer draws each image over the canvas left by earlier ones,
 * applying the previous frame's disposal first. GifDecoder pushes the frames to a sink, while
 * GifStream keeps the compressed bytes and uses its own Composer to replay up to a requested
 * frame. Because a frame builds on those before it, decoding runs forward only and going back
 * means starting over. Errors travel as text, with an empty string for success.
 */
#include "engine/media/GifDecoder.h"
#include "engine/media/GifStream.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace lt {
namespace {

// giflib's view of the caller's bytes, which are not copied and must outlive the handle. pos does
// not exceed size, so size - pos cannot wrap.
struct MemoryInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

int readMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    if (wanted <= 0) return 0;
    // At the end fewer bytes than wanted come back, which giflib takes for a read failure; that is
    // how truncated data is noticed.
    const std::size_t n = std::min(static_cast<std::size_t>(wanted), in->size - in->pos);
    if (n > 0) std::memcpy(out, in->data + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        // A deleter has no way to report an error, so the code is dropped.
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// giflib has no text for some codes (0 among them) and returns NULL there.
std::string giflibReason(int code) {
    const char* text = GifErrorString(code);
    if (text != nullptr && *text != '\0') return text;
    return "giflib error " + std::to_string(code);
}

enum class Disposal { Keep, Background, Previous };

// What a graphic control extension says about the image that follows it.
struct Control {
    Disposal disposal = Disposal::Keep;
    int delayMs = 0;
    int transparent = -1;
};

// Reads the extension's first block leniently: a short block is ignored rather than failing the file, and a
// longer one is read for its first four bytes, as viewers do.
Control parseControl(const GifByteType* block) {
    Control c;
    // block[0] is the block's length and the data starts at block[1].
    if (block == nullptr || block[0] < 4) return c;
    const unsigned packed = block[1];
    // Bits 2 to 4 hold the disposal and bit 0 the transparency flag: packed 9 (binary 1001) gives
    // disposal 2 and a transparent index.
    switch ((packed >> 2) & 7u) {
    case 2: c.disposal = Disposal::Background; break;
    case 3:
    case 4: c.disposal = Disposal::Previous; break; // some old encoders wrote 4 for "previous"
    default: c.disposal = Disposal::Keep; break;    // 0 (unspecified), 1 and the undefined 5..7
    }
    // Little-endian hundredths of a second: bytes 44 and 1 make 300, which is 3000 ms.
    c.delayMs = (block[2] | (block[3] << 8)) * 10;
    if (packed & 1u) c.transparent = block[4];
    return c;
}

// RGBA words in memory order, so a pixel is written with one 4-byte copy on any byte order.
using Palette = std::array<std::uint32_t, 256>;

void buildPalette(const ColorMapObject& map, Palette& pal) {
    // Indices past the table's end draw opaque black.
    const std::uint8_t black[4] = {0, 0, 0, 255};
    std::uint32_t blackWord = 0;
    std::memcpy(&blackWord, black, 4);
    pal.fill(blackWord);
    const int count = std::clamp(map.ColorCount, 0, 256);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t rgba[4] = {map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue, 255};
        std::memcpy(&pal[static_cast<std::size_t>(i)], rgba, 4);
    }
}

void drawRow(const GifPixelType* src, std::uint8_t* dst, int n, const Palette& pal, int transparent) {
    if (transparent < 0) {
        for (int i = 0; i < n; ++i) std::memcpy(dst + 4 * i, &pal[src[i]], 4);
    } else {
        // Transparent pixels are skipped, leaving what the canvas already showed there.
        const auto t = static_cast<GifPixelType>(transparent);
        for (int i = 0; i < n; ++i)
            if (src[i] != t) std::memcpy(dst + 4 * i, &pal[src[i]], 4);
    }
}

// The visible part of a frame rectangle on the screen, half-open.
struct Clip {
    // Left 90 and width 20 on a canvas 100 wide give x0 90 and x1 100, so 10 pixels and 40 bytes
    // per row.
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    std::size_t rowBytes() const { return static_cast<std::size_t>(x1 - x0) * 4; }
};

// Holds the decoding state between images: the canvas, the control block waiting for its image and
// the disposal still owed. Frames have to be taken in file order, and the GifFileType is borrowed,
// so it must stay open as long as the Composer reads from it.
class Composer {
public:
    Composer(GifFileType* gif, const GifDecoder::Limits& limits) : gif_(gif), limits_(limits) {}

    enum class Step { Frame, End, Failed };

    /// Reads records up to the next image and composes it: on Frame, canvas() holds it and delayMs() its delay;
    /// on Failed, `error` says why. The disposal of a frame is applied when the next one is read.
    Step next(std::string& error) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        do {
            if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return fail(error, broken());
            if (type == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif_) == GIF_ERROR) return fail(error, broken());
                // Done only now, not right after drawing, so that the canvas kept showing the
                // finished frame until this call.
                dispose();
                const Control control = pending_;
                pending_ = Control{}; // a control block governs only the image right after it
                if (std::string e = image(control); !e.empty()) return fail(error, std::move(e));
                return Step::Frame;
            }
            if (type == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return fail(error, broken());
                // A later control block before the same image replaces an earlier one.
                if (code == GRAPHICS_EXT_FUNC_CODE) pending_ = parseControl(block);
                // The remaining sub-blocks have to be read to the end, or the next record type
                // would be taken from their middle.
                while (block != nullptr)
                    if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return fail(error, broken());
            }
        } while (type != TERMINATE_RECORD_TYPE);
        if (frames_ == 0) return fail(error, "the GIF holds no image");
        return Step::End;
    }

    /// Every frame to `sink`; the error text, empty on success.
    std::string run(const GifDecoder::FrameSink& sink) {
        std::string error;
        for (;;) {
            switch (next(error)) {
            case Step::Frame:
                // A sink that returns false ends the run with an error text, not as a success.
                if (!sink(canvas_, delayMs_)) return "GIF decoding stopped by the caller";
                break;
            case Step::End: return {};
            case Step::Failed: return error;
            }
        }
    }

    const Image& canvas() const { return canvas_; }
    int delayMs() const { return delayMs_; }
    int frames() const { return frames_; }

private:
    static Step fail(std::string& error, std::string why) {
        error = std::move(why);
        return Step::Failed;
    }

    // What the last frame asked to be done with its rectangle once it had been shown.
    void dispose() {
        if (lastDisposal_ == Disposal::Background) clear(lastClip_);
        else if (lastDisposal_ == Disposal::Previous) restore(lastClip_);
        lastDisposal_ = Disposal::Keep;
    }

    std::string broken() const { return "corrupt or truncated GIF: " + giflibReason(gif_->Error); }

    std::string image(const Control& control) {
        const GifImageDesc& desc = gif_->Image;
        // Multiplied as long long: 65535 x 65535 is 4294836225, beyond a 32-bit int.
        const long long area = static_cast<long long>(desc.Width) * desc.Height;
        if (desc.Width < 0 || desc.Height < 0 || static_cast<unsigned long long>(area) > limits_.maxPixels)
            return "GIF frame " + std::to_string(frames_) + " is too large";
        // The canvas is opened at the first image, since a missing screen size is taken from that
        // image.
        if (canvas_.empty()) {
            if (std::string e = openCanvas(desc); !e.empty()) return e;
        }
        // A frame's own colour table takes precedence over the file's shared one.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif_->SColorMap;
        if (map == nullptr || map->Colors == nullptr)
            return "GIF frame " + std::to_string(frames_) + " has no colour table";
        buildPalette(*map, palette_);

        // Sums go through long long and are cut to the canvas. An image wholly to the right gets
        // x0 and x1 both equal to the width and so counts as empty.
        const Clip clip{std::min(desc.Left, canvas_.width), std::min(desc.Top, canvas_.height),
                        static_cast<int>(std::min<long long>(static_cast<long long>(desc.Left) + desc.Width,
                                                             canvas_.width)),
                        static_cast<int>(std::min<long long>(static_cast<long long>(desc.Top) + desc.Height,
                                                             canvas_.height))};
        // Taken after the last frame's disposal and before drawing, so that restore() brings back
        // what lay beneath this frame.
        if (control.disposal == Disposal::Previous) save(clip);
        if (area > 0) {
            if (std::string e = decodePixels(desc, clip, control.transparent); !e.empty()) return e;
        } else if (std::string e = skipPixels(); !e.empty()) {
            return e;
        }

        const std::size_t frameBytes = canvas_.pixels.size();
        // Subtracting from the limit avoids an overflowing sum: with a limit of 100 and 60 used, a
        // frame of 50 exceeds the remaining 40. The full canvas counts for each frame, whatever
        // the size of its image.
        if (frameBytes > limits_.maxOutputBytes - std::min(limits_.maxOutputBytes, outputBytes_))
            return "GIF frames exceed the output limit of " + std::to_string(limits_.maxOutputBytes) + " bytes";
        outputBytes_ += frameBytes;
        ++frames_;
        delayMs_ = control.delayMs;
        lastDisposal_ = control.disposal;
        lastClip_ = clip;
        return {};
    }

    // A zero-size logical screen is taken from the first frame's extent instead of showing nothing.
    std::string openCanvas(const GifImageDesc& first) {
        long long w = gif_->SWidth;
        long long h = gif_->SHeight;
        if (w <= 0 || h <= 0) {
            w = static_cast<long long>(first.Left) + first.Width;
            h = static_cast<long long>(first.Top) + first.Height;
        }
        if (w <= 0 || h <= 0 || static_cast<unsigned long long>(w * h) > limits_.maxPixels)
            return "GIF logical screen " + std::to_string(w) + "x" + std::to_string(h) + " is empty or too large";
        canvas_ = Image(static_cast<int>(w), static_cast<int>(h));
        return {};
    }

    std::string decodePixels(const GifImageDesc& desc, const Clip& clip, int transparent) {
        line_.resize(static_cast<std::size_t>(desc.Width));
        const auto stride = static_cast<std::size_t>(canvas_.width) * 4;
        // Rows off the canvas are still read, since the compressed data can only be decoded in
        // sequence; just the drawing is skipped.
        const auto put = [&](int row) -> bool {
            if (DGifGetLine(gif_, line_.data(), desc.Width) == GIF_ERROR) return false;
            const int y = desc.Top + row;
            if (y >= clip.y0 && y < clip.y1 && clip.x0 < clip.x1)
                drawRow(line_.data() + (clip.x0 - desc.Left),
                        canvas_.pixels.data() + static_cast<std::size_t>(y) * stride +
                            static_cast<std::size_t>(clip.x0) * 4,
                        clip.x1 - clip.x0, palette_, transparent);
            return true;
        };
        if (desc.Interlace) {
            // Interlaced rows arrive in four passes; for a height of 10 they are 0, 8, then 4,
            // then 2, 6, then 1, 3, 5, 7, 9.
            static constexpr int kStart[4] = {0, 4, 2, 1};
            static constexpr int kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = kStart[pass]; row < desc.Height; row += kStep[pass])
                    if (!put(row)) return broken();
        } else {
            for (int row = 0; row < desc.Height; ++row)
                if (!put(row)) return broken();
        }
        return {};
    }

    // An image with no pixels still carries a (possibly empty) run of data blocks to step over.
    std::string skipPixels() {
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR) return broken();
        while (block != nullptr)
            if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return broken();
        return {};
    }

    // Copies the clip's rows tightly packed into saved_, the layout restore() reads back.
    // dispose() later passes the same rectangle as lastClip_, so the sizes agree.
    void save(const Clip& clip) {
        saved_.clear();
        if (clip.empty()) return;
        saved_.resize(clip.rowBytes() * static_cast<std::size_t>(clip.y1 - clip.y0));
        for (int y = clip.y0; y < clip.y1; ++y)
            std::memcpy(saved_.data() + clip.rowBytes() * static_cast<std::size_t>(y - clip.y0),
                        canvas_.at(clip.x0, y), clip.rowBytes());
    }

    void restore(const Clip& clip) {
        if (clip.empty()) return;
        for (int y = clip.y0; y < clip.y1; ++y)
            std::memcpy(canvas_.at(clip.x0, y),
                        saved_.data() + clip.rowBytes() * static_cast<std::size_t>(y - clip.y0), clip.rowBytes());
    }

    // Background disposal makes the area transparent instead of painting the file's background
    // colour.
    void clear(const Clip& clip) {
        if (clip.empty()) return;
        for (int y = clip.y0; y < clip.y1; ++y) std::memset(canvas_.at(clip.x0, y), 0, clip.rowBytes());
    }

    GifFileType* gif_;
    GifDecoder::Limits limits_;
    Control pending_;
    Disposal lastDisposal_ = Disposal::Keep;
    Clip lastClip_{0, 0, 0, 0};
    int delayMs_ = 0;
    Image canvas_;
    Palette palette_{};
    std::vector<GifPixelType> line_;
    std::vector<std::uint8_t> saved_; // the rectangle under a "restore previous" frame
    std::size_t outputBytes_ = 0;
    int frames_ = 0;
};

} // namespace

std::string GifDecoder::decodeFrames(const std::uint8_t* data, std::size_t size, const FrameSink& sink) const {
    if (data == nullptr) size = 0;
    // Declared before gif so that it outlives the handle that reads from it.
    MemoryInput input{data, size, 0};
    int error = 0;
    GifHandle gif(DGifOpen(&input, readMemory, &error));
    if (!gif) {
        // giflib reports a file cut inside its header as error 0.
        if (error == 0 || error == D_GIF_ERR_READ_FAILED) return "not a GIF: the data ends inside the header";
        return "not a GIF: " + giflibReason(error);
    }
    return Composer(gif.get(), limits_).run(sink);
}

GifAnimation GifDecoder::decode(const std::uint8_t* data, std::size_t size) const {
    GifAnimation result;
    result.error = decodeFrames(data, size, [&](const Image& canvas, int delayMs) {
        result.width = canvas.width;
        result.height = canvas.height;
        // The canvas is drawn over by the next frame, so each result frame takes its own copy.
        GifFrame frame;
        frame.image.width = canvas.width;
        frame.image.height = canvas.height;
        frame.image.pixels = canvas.pixels; // one allocation and copy; no zero-fill first
        frame.delayMs = delayMs;
        result.frames.push_back(std::move(frame));
        return true;
    });
    if (!result.ok()) {
        // There is no partial result: a file that breaks in its fifth frame returns none of the
        // first four.
        result.frames.clear();
        result.width = result.height = 0;
    }
    return result;
}

GifAnimation GifDecoder::decodeFile(const std::string& path) const {
    GifAnimation failed;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        failed.error = "no GIF file at " + path;
        return failed;
    }
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // An empty file passes the read below with zero bytes and then fails in decode() for want of a
    // header.
    std::vector<std::uint8_t> bytes(ec ? 0 : static_cast<std::size_t>(size));
    if (ec || !in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        failed.error = "cannot read GIF file " + path;
        return failed;
    }
    return decode(bytes.data(), bytes.size());
}

} // namespace lt

// ---- GifStream ------------------------------------------------------------------------------------------

namespace lt {

// Members are destroyed in reverse order: the composer first, then giflib's handle, then the input
// that the handle points to. A Reader lives on the heap, so that pointer stays valid when the
// Reader changes owner.
struct GifStream::Reader {
    MemoryInput input;
    GifHandle gif;
    std::unique_ptr<Composer> composer;
};

// Defined after Reader so that destroying reader_ sees the complete type.
GifStream::~GifStream() = default;

// Decodes everything once to check it and to record the size and delays, keeping only the
// compressed bytes. Damaged data is thus refused here, before a frame is asked for.
std::unique_ptr<GifStream> GifStream::open(std::vector<std::uint8_t> bytes, std::string* error,
                                           GifDecoder::Limits limits) {
    // Nothing is kept while checking, so the sum of all frames is no measure of the memory asked for.
    limits.maxOutputBytes = ~std::size_t{0};
    std::unique_ptr<GifStream> s(new GifStream());
    // Replays use the raised limit too, or a long animation accepted here could fail in frame().
    s->limits_ = limits;
    s->bytes_ = std::move(bytes);
    const std::string e =
        GifDecoder(limits).decodeFrames(s->bytes_.data(), s->bytes_.size(), [&](const Image& canvas, int delayMs) {
            s->width_ = canvas.width;
            s->height_ = canvas.height;
            s->delays_.push_back(delayMs);
            return true;
        });
    if (!e.empty()) {
        if (error) *error = e;
        return nullptr;
    }
    return s;
}

bool GifStream::rewind() {
    // Dropped first, so that a failed reopen leaves no reader and frame() tries again next time.
    reader_.reset();
    current_ = -1;
    auto r = std::make_unique<Reader>();
    r->input = MemoryInput{bytes_.data(), bytes_.size(), 0};
    int error = 0;
    r->gif.reset(DGifOpen(&r->input, readMemory, &error));
    if (!r->gif) return false;
    r->composer = std::make_unique<Composer>(r->gif.get(), limits_);
    reader_ = std::move(r);
    return true;
}

// Returns frame i by moving forward from the current one. At frame 5, asking for 7 composes two
// more, while asking for 3 rewinds and composes four, 0 to 3. The pointer refers to the composer's
// one canvas, so a call for another frame overwrites or frees it.
const Image* GifStream::frame(std::size_t i) {
    if (i >= delays_.size()) return nullptr;
    if (reader_ && current_ == long(i)) return &reader_->composer->canvas();
    if (!reader_ || current_ > long(i))
        if (!rewind()) return nullptr;
    std::string error;
    while (current_ < long(i)) {
        if (reader_->composer->next(error) != Composer::Step::Frame) {
            // A reader that failed midway cannot go on; the next call starts again from frame 0.
            reader_.reset();
            current_ = -1;
            return nullptr;
        }
        ++current_;
    }
    return &reader_->composer->canvas();
}

} // namespace lt
