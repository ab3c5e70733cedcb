// Opens any bytes as a bundle and, when that works, loads every asset under every loader, by its full
// and short names, then unloads with or without its objects and checks the unload took.
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "fuzz/bundle/FuzzInput.h"

#include <cstdlib>

namespace {

void touch(lt::AssetBundle& bundle, const std::string& name) {
    if (auto s = bundle.loadSprite(name)) {
        // A loaded sprite must lie inside its picture: renderers sample it without checks.
        const auto& t = *s->texture;
        if (s->rect.x < 0 || s->rect.y < 0 || s->rect.x + s->rect.width > float(t.width()) ||
            s->rect.y + s->rect.height > float(t.height())) {
            std::abort();
        }
    }
    if (auto t = bundle.loadTexture(name)) {
        if (t->image().pixels.size() != std::size_t(t->width()) * t->height() * 4) std::abort();
    }
    if (auto text = bundle.loadText(name)) (void)text->text.size();
    if (auto clip = bundle.loadAudio(name)) (void)clip->encoded.size();
    (void)bundle.kindOf(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lt::logger().setStderr(false); // damaged assets warn on every run; the fuzzer's own output matters here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = lt::fuzz::bundleBytes(data, size);
    if (bytes.empty()) return 0;
    auto bundle = lt::AssetBundle::loadFromMemory(std::move(bytes));
    if (!bundle) return 0;

    const auto names = bundle->assetNames();
    for (const auto& name : names) {
        touch(*bundle, name);
        const auto slash = name.rfind('/');
        if (slash != std::string::npos) touch(*bundle, name.substr(slash + 1));
    }
    auto keep = bundle->loadTexture(names.empty() ? std::string() : names.front());
    const bool withObjects = (size & 1) != 0;
    bundle->unload(withObjects);
    if (!bundle->assetNames().empty() || (keep && withObjects && !keep->image().empty())) std::abort();
    return 0;
}
