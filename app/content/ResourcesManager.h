#pragma once
// Built-in resources (configuration assets and texts shipped with the application) loaded by path and
// kept by path until a course is left. A path that does not exist is remembered as null too.
#include "app/utility/Singleton.h"
#include "engine/assets/AudioClip.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

/// How a resource of type T is made from its file's text: text assets as they are; records through
/// their static FromResourceText (configuration assets decode their JSON there).
template <class T>
struct ResourceTraits {
    static std::shared_ptr<T> FromText(const std::string& text) { return T::FromResourceText(text); }
};
template <>
struct ResourceTraits<lt::TextAsset> {
    static std::shared_ptr<lt::TextAsset> FromText(const std::string& text) {
        auto t = std::make_shared<lt::TextAsset>();
        t->text = text;
        return t;
    }
};

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    /// The resource at `path` as T: from the cache when loaded before (null when it was loaded as another
    /// type or does not exist), else read from the resource folder and cached, null included.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto it = _resourceDict.find(path);
        if (it == _resourceDict.end()) {
            std::shared_ptr<T> made;
            if (auto text = ReadResource(path)) made = ResourceTraits<T>::FromText(*text);
            it = _resourceDict.emplace(path, Entry{typeid(T), made}).first;
        }
        if (it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.object);
    }

    /// Every resource of type T in the folder `path` (file names in order), cached as one list.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
        auto it = _resourcesDict.find(path);
        if (it == _resourcesDict.end()) {
            std::vector<Entry> entries;
            for (const auto& text : ReadFolder(path))
                if (auto made = ResourceTraits<T>::FromText(text)) entries.push_back({typeid(T), made});
            it = _resourcesDict.emplace(path, std::move(entries)).first;
        }
        std::vector<std::shared_ptr<T>> out;
        for (auto& e : it->second)
            if (e.type == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<T>(e.object));
        return out;
    }

    /// Forgets every cached resource; the next loads read them again.
    void ClearResourecrs();

    /// How many paths are cached (both tables), for checks.
    std::size_t CachedCount() const { return _resourceDict.size() + _resourcesDict.size(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    static std::optional<std::string> ReadResource(const std::string& path);
    static std::vector<std::string> ReadFolder(const std::string& path);

    std::map<std::string, Entry> _resourceDict;
    std::map<std::string, std::vector<Entry>> _resourcesDict;
};
