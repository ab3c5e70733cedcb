#include "tools/content/PictureRecipes.h"

#include "tools/content/OutputTree.h"
#include "tools/content/draw/RecipeDrawing.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <future>

namespace fs = std::filesystem;

namespace lt::content {

namespace {

bool validName(const std::string& name, const std::string& family) {
    if (name != family && !name.starts_with(family + "_")) return false;
    if (name.ends_with("_white")) return false; // silhouettes are made, not drawn
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

struct FamilyResult {
    PictureFamily family;
    std::vector<std::pair<std::string, Image>> images;
    std::string error;
};

FamilyResult drawFamily(const fs::path& file, const PictureFonts& fonts) {
    FamilyResult r;
    r.family.name = file.stem().string();
    const std::string where = file.string();
    bool ok = false;
    const auto bytes = readFileBytes(file, &ok);
    const auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!ok || !doc.is_object()) {
        r.error = where + ": not a JSON object";
        return r;
    }
    const auto routineIt = doc.find("routine");
    if (routineIt == doc.end() || !routineIt->is_string() || !isRecipeRoutine(routineIt->get<std::string>())) {
        r.error = where + ": routine: wants \"shapes\" or \"optotype\"";
        return r;
    }
    const std::string routine = routineIt->get<std::string>();
    if (const auto s = doc.find("silhouette"); s != doc.end()) {
        if (!s->is_boolean()) {
            r.error = where + ": silhouette: wants true or false";
            return r;
        }
        r.family.silhouette = s->get<bool>();
    }
    const auto pictures = doc.find("pictures");
    if (pictures == doc.end() || !pictures->is_object() || pictures->empty()) {
        r.error = where + ": pictures: wants an object of picture name -> recipe";
        return r;
    }
    // Family-wide defaults ("size", "ground") apply to every picture that does not set its own.
    nlohmann::json defaults = nlohmann::json::object();
    for (const char* key : {"size", "ground"}) {
        if (doc.contains(key)) defaults[key] = doc[key];
    }
    TextRaster bold(fonts.bold.path, fonts.bold.index);
    TextRaster regular(fonts.regular.path, fonts.regular.index);
    std::map<std::string, nlohmann::json> seen;
    RecipeContext ctx{&bold, &regular, [&](const std::string& n) -> const nlohmann::json* {
                          const auto it = seen.find(n);
                          return it == seen.end() ? nullptr : &it->second;
                      }};
    // nlohmann's object keeps keys sorted, so the order (and the output) does not depend on the file's layout.
    for (const auto& [name, recipe] : pictures->items()) {
        if (!validName(name, r.family.name)) {
            r.error = where + ": pictures: \"" + name + "\" must be \"" + r.family.name + "\" or \"" + r.family.name +
                      "_<item>\" (letters, digits, _; not ending in _white)";
            return r;
        }
        nlohmann::json merged = defaults;
        if (recipe.is_object()) merged.update(recipe);
        else merged = recipe;
        Image image;
        std::string error;
        if (!drawRecipe(routine, merged, ctx, image, error)) {
            r.error = where + ": " + name + error;
            return r;
        }
        seen[name] = merged;
        r.family.pictures.push_back(name);
        if (r.family.silhouette) r.images.emplace_back(name + "_white", whiteSilhouette(image));
        r.images.emplace_back(name, std::move(image));
    }
    return r;
}

} // namespace

Image whiteSilhouette(const Image& picture) {
    Image out = picture;
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        const bool covered = out.pixels[i + 3] != 0;
        out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = covered ? 255 : 0;
    }
    return out;
}

bool PictureSet::load(const fs::path& folder, const PictureFonts& fonts, std::string& error) {
    families_.clear();
    images_.clear();
    std::vector<fs::path> files;
    for (const std::string& rel : listSourceFiles(folder)) {
        if (rel.ends_with(".json") && rel.find('/') == std::string::npos) files.push_back(folder / rel);
    }
    std::vector<std::future<FamilyResult>> jobs;
    for (const fs::path& f : files) jobs.push_back(std::async(std::launch::async, drawFamily, f, std::cref(fonts)));
    std::vector<FamilyResult> results;
    for (auto& j : jobs) results.push_back(j.get());
    for (FamilyResult& r : results) {
        if (!r.error.empty()) {
            error = r.error;
            return false;
        }
        for (auto& [name, image] : r.images) {
            if (images_.count(name)) {
                error = (folder / (r.family.name + ".json")).string() + ": pictures: \"" + name +
                        "\" is also made by another family";
                return false;
            }
            images_.emplace(name, std::move(image));
        }
        families_.push_back(std::move(r.family));
    }
    return true;
}

std::vector<std::string> PictureSet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, image] : images_) out.push_back(name);
    return out;
}

const Image* PictureSet::find(const std::string& name) const {
    const auto it = images_.find(name);
    return it == images_.end() ? nullptr : &it->second;
}

bool PictureSet::addTo(const std::string& name, AssetBundleWriter& bundle, std::string& error) const {
    const Image* image = find(name);
    if (!image) {
        error = "no picture named " + name;
        return false;
    }
    if (!bundle.addTexture("Pictures/" + name + ".png", *image)) {
        error = bundle.error();
        return false;
    }
    return true;
}

} // namespace lt::content
