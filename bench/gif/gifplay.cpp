// Plays a GIF file for its whole length through the app's GIF player on an interface image, drawn by the GL
// renderer each frame (Mesa offscreen, waiting for each frame to be drawn), on the virtual clock at 60 frames per second; or, with --idle, runs
// the same scene for as long with no GIF. Comparing the two processes' peak RSS gives what playing costs.
//
//   gifplay [--idle] FILE.gif        prints the frames shown and the time spent
#include "app/gif/GifPlayer.h"
#include "app/gif/GifRuntime.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    bool idle = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--idle")) idle = true;
        else path = argv[i];
    }
    if (!path) {
        std::fprintf(stderr, "usage: gifplay [--idle] FILE.gif\n");
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    lt::WindowConfig cfg;
    cfg.width = 1080;
    cfg.height = 2340;
    cfg.hidden = true;
    cfg.vsync = false;
    std::string error;
    auto window = lt::Window::create(cfg, &error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    lt::GlRenderer renderer(*window);

    lt::Harness h;
    lt::Engine& e = h.engine();
    e.screen().width = cfg.width;
    e.screen().height = cfg.height;
    lt::logger().setStderr(false);
    lt::registerUiTypes(e);
    lt::installUi(e);
    lt::installSceneRenderer(e, renderer);
    lt::SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<lt::Canvas>();
    canvas->addComponent<lt::CanvasScaler>();
    lt::SceneObject* picture = e.createObject("Picture", canvas);
    lt::rectTransformOf(*picture).stretchToParent();
    auto* image = picture->addComponent<lt::UiImage>();
    image->preserveAspect = true;
    auto* player = picture->addComponent<GifPlayer>();

    // The bytes stay in memory in both runs: only playing differs.
    double seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    GifPtr gif = GifRuntime::GetGif(bytes, "bench");
    if (!gif || gif->Frames.empty()) {
        std::fprintf(stderr, "%s does not decode\n", path);
        return 1;
    }
    for (const GifFrame& f : gif->Frames) seconds += (f.DelayInMs > 0 ? f.DelayInMs : 100) / 1000.0;
    if (!idle) player->Gif = gif;
    else gif.reset();

    std::size_t changes = 0;
    int last = -1;
    const int frames = int(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
        h.step();
        renderer.present();
        renderer.finish(); // as a display would: Mesa otherwise queues frames (and their textures) unbounded
        if (!idle && player->CurrentIndex() != last) {
            last = player->CurrentIndex();
            ++changes;
        }
    }
    renderer.finish();
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %s %.1f s of animation (%d displayed frames, %zu picture changes) in %.2f s\n", path,
                idle ? "idle for" : "played", seconds, frames, changes, spent);
    return 0;
}
