#include "app/gif/GifRuntime.h"

#include "engine/core/Log.h"
#include "engine/media/GifStream.h"

#include <exception>
#include <iostream>

GifPtr GifRuntime::GetGif(const std::vector<std::uint8_t>& data, const std::string& name) {
    try {
        auto gif = std::make_shared<Gif>();
        gif->name = name;
        // The file is checked whole here, but its frames are composed only as they are shown.
        std::string error;
        std::shared_ptr<lt::GifStream> stream = lt::GifStream::open(data, &error);
        if (!stream) {
            // A broken file yields no frames at all; the reason is only a notice.
            if (error.find_first_not_of(" \t\r\n") != std::string::npos)
                std::cout << "gif is corrupted:" << error << std::endl;
            return gif;
        }
        gif->Frames.reserve(stream->frameCount());
        for (std::size_t i = 0; i < stream->frameCount(); ++i) gif->Frames.push_back({stream->delayMs(i), nullptr});
        gif->Stream = std::move(stream);
        return gif;
    } catch (const std::exception& e) {
        lt::logger().error("Can't load gif:" + name);
        lt::logger().exception(e.what(), "GifRuntime::GetGif");
        return nullptr;
    }
}
