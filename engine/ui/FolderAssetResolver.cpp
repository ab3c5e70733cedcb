/*
 * Reads the per-sprite settings once at construction, then loads pictures on demand. sprite()
 * builds on texture(), which does the name check and the decoding, and both keep their results in
 * maps that hold them for the resolver's lifetime. Texts are not cached: each call reads the file
 * again and returns a new object.
 */
#include "engine/ui/FolderAssetResolver.h"

#include "engine/assets/Image.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace lt {

FolderAssetResolver::FolderAssetResolver(std::filesystem::path folder) : folder_(std::move(folder)) { loadSettings(); }

bool FolderAssetResolver::safeName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    // Two dots in a row are refused anywhere, so "a..b" fails as well.
    return name.find("..") == std::string::npos;
}

void FolderAssetResolver::loadSettings() {
    std::ifstream in(folder_ / "sprites.json");
    if (!in) return;
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the
    // is_object() test below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        logger().warning("sprites.json in " + folder_.string() + " is not a JSON object; ignored");
        return;
    }
    for (const auto& [name, v] : j.items()) {
        if (!v.is_object()) continue;
        Settings s;
        auto num = [&](const nlohmann::json& x, float fallback) { return x.is_number() ? x.get<float>() : fallback; };
        if (auto b = v.find("border"); b != v.end() && b->is_array() && b->size() == 4)
            s.border = {num((*b)[0], 0), num((*b)[1], 0), num((*b)[2], 0), num((*b)[3], 0)};
        // A value that is not a number becomes 100; zero or a negative number is raised to 0.001,
        // so the scale stays positive.
        if (auto p = v.find("pixelsPerUnit"); p != v.end()) s.pixelsPerUnit = std::max(num(*p, 100), 1e-3f);
        if (auto p = v.find("pivot"); p != v.end() && p->is_array() && p->size() == 2)
            s.pivot = {num((*p)[0], 0.5f), num((*p)[1], 0.5f)};
        if (auto f = v.find("filter"); f != v.end() && f->is_string())
            s.filter = f->get<std::string>() == "point" ? FilterMode::Point : FilterMode::Bilinear;
        if (auto w = v.find("wrap"); w != v.end() && w->is_string())
            s.wrap = w->get<std::string>() == "repeat" ? WrapMode::Repeat : WrapMode::Clamp;
        settings_[name] = s;
    }
}

TexturePtr FolderAssetResolver::texture(const std::string& name) {
    if (!safeName(name)) {
        logger().warning("refused asset name \"" + name + "\"");
        return nullptr;
    }
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Image img = loadImageFile((folder_ / (name + ".png")).string());
    // Failures are not cached, so a picture added to the folder later is found on the next
    // request.
    if (img.empty()) return nullptr;
    auto tex = std::make_shared<Texture>(std::move(img), name);
    if (auto s = settings_.find(name); s != settings_.end()) {
        tex->filter = s->second.filter;
        tex->wrap = s->second.wrap;
    }
    textures_[name] = tex;
    return tex;
}

// Has no name check of its own: a refused name never enters sprites_, because texture() returns
// null for it first.
SpritePtr FolderAssetResolver::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    TexturePtr tex = texture(name);
    if (!tex) return nullptr;
    Settings s;
    if (auto it = settings_.find(name); it != settings_.end()) s = it->second;
    SpritePtr sp = Sprite::fromTexture(tex, s.pixelsPerUnit, s.pivot);
    sp->name = name;
    // Borders larger than the picture would fold the nine slices over each other.
    s.border = glm::clamp(s.border, Vec4(0), Vec4(sp->rect.width, sp->rect.height, sp->rect.width, sp->rect.height));
    sp->border = s.border;
    sprites_[name] = sp;
    return sp;
}

TextAssetPtr FolderAssetResolver::text(const std::string& name) {
    if (!safeName(name)) return nullptr;
    std::filesystem::path p = folder_ / name;
    // "readme" opens readme.txt and "data.json" is opened as it is. A dot inside the name counts
    // too: "notes.v2" has the extension ".v2" and gets no ".txt".
    if (!p.has_extension()) p += ".txt";
    std::ifstream in(p, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    auto t = std::make_shared<TextAsset>();
    t->name = name;
    t->text = ss.str();
    return t;
}

} // namespace lt
