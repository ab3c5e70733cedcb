#pragma once
// Decoded pictures by URL, so a picture shown again appears at once. The cache owns its textures: clearing
// an entry unloads the texture, and every image still showing it goes blank. It is emptied when a course
// is left (registered with the persistent controller's global resets on first use), so its pictures live
// for one course at most.
#include "app/utility/Singleton.h"
#include "engine/assets/Texture.h"

#include <map>
#include <string>

class TextureDataManager : public Singleton<TextureDataManager> {
public:
    TextureDataManager();

    bool ContainsKey(const std::string& url) const { return _textures.count(url) != 0; }
    /// The cached texture, or null.
    lt::TexturePtr GetTexture(const std::string& url) const;
    /// Adds the pair; a URL already present keeps its first texture (and the fact is logged).
    void AddTexture(const std::string& url, lt::TexturePtr texture);
    /// Unloads and forgets the texture of `url`, if any.
    void ClearTexture(const std::string& url);
    /// Unloads and forgets every cached texture.
    void ClearTexture();

    std::size_t Count() const { return _textures.size(); }

private:
    std::map<std::string, lt::TexturePtr> _textures;
};
