#include "tools/content/FolderBundle.h"

#include "engine/assets/Image.h"
#include "tools/content/OutputTree.h"

namespace lt::content {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

} // namespace

bool addFolderToBundle(const std::filesystem::path& folder, AssetBundleWriter& bundle, std::string& error,
                       const AssetNamer& namer, const GeneratorRegistry* generated,
                       const std::function<void(const std::string&)>& warn) {
    for (const std::string& rel : listSourceFiles(folder)) {
        if (generated && rel == GeneratorRegistry::kRequestFile) continue;
        const std::string name = namer ? namer(rel) : rel;
        if (name.empty()) continue;
        bool ok = false;
        std::vector<std::uint8_t> bytes = readFileBytes(folder / rel, &ok);
        if (!ok) {
            error = "cannot read " + (folder / rel).string();
            return false;
        }
        const std::string ext = lowerExtension(rel);
        bool added = false;
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
            const Image image = decodeImage(bytes.data(), bytes.size());
            if (image.empty()) {
                error = (folder / rel).string() + " is not a picture";
                return false;
            }
            added = bundle.addTexture(name, image);
        } else if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") {
            added = bundle.addAudio(name, std::move(bytes));
        } else if (ext == ".txt" || ext == ".json") {
            added = bundle.addText(name, std::string(bytes.begin(), bytes.end()));
        } else {
            added = bundle.addBytes(name, std::move(bytes));
        }
        if (!added) {
            error = (folder / rel).string() + ": " + bundle.error();
            return false;
        }
    }
    return !generated || generated->addRequested(folder, bundle, error, warn);
}

} // namespace lt::content
