#include "app/loaders/TextureDataManager.h"

#include "app/core/HotUpdateCtr.h"
#include "engine/core/Log.h"

TextureDataManager::TextureDataManager() {
    // Created once per process (the instance is never replaced), so this registers exactly once.
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::Textures, [] { TextureDataManager::GetInstance()->ClearTexture(); });
}

lt::TexturePtr TextureDataManager::GetTexture(const std::string& url) const {
    auto it = _textures.find(url);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureDataManager::AddTexture(const std::string& url, lt::TexturePtr texture) {
    if (_textures.count(url)) {
        lt::logger().log("已检查出相同图片地址:\n" + url);
        return;
    }
    if (!texture) return; // a null entry would read as "cached" and show nothing forever
    _textures.emplace(url, std::move(texture));
}

void TextureDataManager::ClearTexture(const std::string& url) {
    auto it = _textures.find(url);
    if (it == _textures.end()) return;
    it->second->unload();
    _textures.erase(it);
}

void TextureDataManager::ClearTexture() {
    for (auto& [url, texture] : _textures) texture->unload();
    _textures.clear();
}
