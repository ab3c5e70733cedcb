/*
 * Turns a folder of JSON picture recipes into named in-memory images, hands them to asset bundles,
 * and lays them out on a contact sheet. PictureSet::load starts one task per family file; each
 * task either reads its family back from a cache file or checks the recipe, draws it with up to
 * four workers and stores the result. The tasks share no result state: each returns a
 * FamilyResult, and load merges these on its own thread in file order. Lookups and the contact
 * sheet use what load left behind, so load must come first.
 */
#include "tools/content/PictureRecipes.h"

#include "engine/packages/Sha256.h"
#include "tools/content/OutputTree.h"
#include "tools/content/draw/Compose.h"
#include "tools/content/draw/RecipeDrawing.h"
#include "tools/content/draw/Supersample.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lt::content {

namespace {

// "mergefruit_2" before "mergefruit_10": digit runs compare as numbers.
bool naturalLess(const std::string& a, const std::string& b) {
    // Walks both names together, taking a whole digit run as one step when both sides stand on a
    // digit and a single character otherwise.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // For runs without leading zeros, fewer digits means a smaller number, so "2" sorts
            // before "10" without converting anything, and long runs cannot overflow. Runs of
            // equal length compare correctly as text.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie, j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i, ++j;
    }
    // One name has run out, so the one with less left over comes first: "fruit" before "fruit_1".
    // Equal names give 0 < 0, which is false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

// A name must be the family's own or start with it and an underscore, and the character set
// excludes spaces and line breaks. The cache format relies on that, because it separates fields
// with both.
bool validName(const std::string& name, const std::string& family) {
    if (name != family && !name.starts_with(family + "_")) return false;
    if (name.ends_with("_white")) return false; // silhouettes are made, not drawn
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// What one family's task hands back to load(). A non-empty error means failure; otherwise images
// holds every picture, with its silhouette beside it if the family has them.
struct FamilyResult {
    PictureFamily family;
    std::vector<std::pair<std::string, Image>> images;
    std::string error;
    bool fromCache = false;
    std::vector<std::pair<std::string, std::string>> server; ///< picture name, path below Lumitrek/
};

// The "server" paths of a family's pictures: where the content root serves a copy of them.
void collectServerPaths(const nlohmann::json& doc, FamilyResult& r) {
    // Needed on both the cached and the drawn route, because the cache file does not hold these
    // paths. Malformed entries are just passed over here; drawFamily rejects them with a message
    // before it draws.
    const auto pictures = doc.find("pictures");
    if (pictures == doc.end() || !pictures->is_object()) return;
    for (const auto& [name, recipe] : pictures->items()) {
        if (recipe.is_object() && recipe.contains("server") && recipe["server"].is_string())
            r.server.emplace_back(name, recipe["server"].get<std::string>());
    }
}

// What a family's pictures depend on besides its recipe: the drawing code (this program's own bytes) and
// the fonts.
const std::string& drawingIdentity(const PictureFonts& fonts) {
    // Built once per process, from the fonts of the first call, so the executable is not hashed
    // again for every family. Family tasks may arrive here together; C++ lets one initialise a
    // function-local static while the others wait.
    static const std::string id = [&] {
        std::string s = Sha256::ofFile("/proc/self/exe");
        for (const FontFace* f : {&fonts.bold, &fonts.regular}) {
            std::error_code ec;
            // A font counts by path, face index and file size, not by its contents. With the error
            // code argument a missing file does not throw but yields the largest integer, which
            // still gives a usable key.
            s += "|" + f->path + ":" + std::to_string(f->index) + ":" + std::to_string(fs::file_size(f->path, ec));
        }
        return s;
    }();
    return id;
}

// Cache file: "lumitrek-pictures 1\n<key>\n<silhouette 0/1>\n<count>\n" then per picture
// "<name> <width> <height>\n" and its RGBA bytes.
bool readCache(const fs::path& file, const std::string& key, FamilyResult& r) {
    // Returns true only if the whole file parses and the key matches. On false, r may be partly
    // filled, so the caller must throw it away.
    bool ok = false;
    const auto bytes = readFileBytes(file, &ok);
    if (!ok) return false;
    std::size_t at = 0;
    // Takes the text up to the next newline and moves `at` just past it. A missing newline counts
    // as a damaged file.
    const auto line = [&](std::string& out) {
        const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\n');
        if (end == bytes.end()) return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), end);
        at = static_cast<std::size_t>(end - bytes.begin()) + 1;
        return true;
    };
    std::string magic, storedKey, silhouette, count;
    if (!line(magic) || magic != "lumitrek-pictures 1" || !line(storedKey) || storedKey != key || !line(silhouette) ||
        !line(count))
        return false;
    r.family.silhouette = silhouette == "1";
    const long n = std::strtol(count.c_str(), nullptr, 10);
    for (long i = 0; i < n; ++i) {
        std::string head;
        if (!line(head)) return false;
        // The first and last space enclose the width: in "fruit_2 256 128" they are at 7 and 11,
        // giving 256 and 128. If both searches find the same space, a number is missing.
        const auto s1 = head.find(' '), s2 = head.rfind(' ');
        if (s1 == std::string::npos || s1 == s2) return false;
        const int w = std::atoi(head.c_str() + s1 + 1), h = std::atoi(head.c_str() + s2 + 1);
        // Bounding both sides before the Image is made keeps a damaged header from asking for a
        // huge allocation.
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
        Image image(w, h);
        // `at` never passes the end of the data, so this unsigned subtraction cannot wrap round.
        if (bytes.size() - at < image.pixels.size()) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), image.pixels.size(), image.pixels.begin());
        at += image.pixels.size();
        const std::string name = head.substr(0, s1);
        // Silhouettes are stored as images but left out of the family's picture list, matching
        // what drawFamily builds.
        if (!name.ends_with("_white") || !r.family.silhouette) r.family.pictures.push_back(name);
        r.images.emplace_back(name, std::move(image));
    }
    r.fromCache = true;
    // Bytes left after the last picture mean the file does not match its own count, so it is
    // refused.
    return at == bytes.size();
}

// Saving is best effort: a failure is not reported, and without a matching cache file the next run
// draws the family again.
void writeCache(const fs::path& file, const std::string& key, const FamilyResult& r) {
    std::string out = "lumitrek-pictures 1\n" + key + "\n" + (r.family.silhouette ? "1" : "0") + "\n" +
                      std::to_string(r.images.size()) + "\n";
    for (const auto& [name, image] : r.images) {
        out += name + " " + std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
        out.append(image.pixels.begin(), image.pixels.end());
    }
    // Through a temporary file and a rename, so a cache file is whole or absent.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The process id keeps two runs that share a cache folder from writing to the same temporary
    // file.
    const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    if (FILE* f = std::fopen(temp.c_str(), "wb")) {
        const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
        // The close is checked too, since buffered data may fail to reach the disk only then. Only
        // a fully written file takes the final name.
        if (std::fclose(f) == 0 && written) fs::rename(temp, file, ec);
        else fs::remove(temp, ec);
    }
}

// Runs on its own thread, one per recipe file, and reports recipe faults through the result's
// error. The file's stem becomes the family name, which every picture name is then checked
// against.
FamilyResult drawFamily(const fs::path& file, const PictureFonts& fonts, const fs::path& cacheFolder) {
    FamilyResult r;
    r.family.name = file.stem().string();
    const std::string where = file.string();
    bool ok = false;
    const auto bytes = readFileBytes(file, &ok);
    std::string key;
    const fs::path cacheFile = cacheFolder.empty() ? fs::path() : cacheFolder / (r.family.name + ".pictures");
    if (ok && !cacheFolder.empty()) {
        // Any change to the recipe's bytes, even in spacing, or to the drawing identity gives
        // another key, so the stored pictures no longer match and are drawn again.
        key = Sha256::ofBytes(std::string(bytes.begin(), bytes.end()) + "|" + drawingIdentity(fonts));
        // Read into a separate result, so that a cache file failing halfway leaves nothing behind
        // in r.
        FamilyResult cached;
        cached.family.name = r.family.name;
        if (readCache(cacheFile, key, cached)) {
            collectServerPaths(nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false), cached);
            return cached;
        }
    }
    // With exceptions turned off, bad JSON gives a discarded value that is not an object, so a
    // syntax error and an unreadable file both end in the message below.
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
    // nlohmann's object keeps keys sorted, so the order (and the output) does not depend on the file's layout.
    std::vector<std::pair<std::string, nlohmann::json>> recipes;
    for (const auto& [name, recipe] : pictures->items()) {
        if (!validName(name, r.family.name)) {
            r.error = where + ": pictures: \"" + name + "\" must be \"" + r.family.name + "\" or \"" + r.family.name +
                      "_<item>\" (letters, digits, _; not ending in _white)";
            return r;
        }
        if (recipe.is_object() && recipe.contains("server")) {
            const auto& path = recipe["server"];
            // The string test has to come first, because get<std::string>() throws on any other
            // type. Two dots are refused anywhere in the path, even inside a file name such as
            // "a..b.png".
            if (!path.is_string() ||
                !(path.get<std::string>().ends_with(".png") || path.get<std::string>().ends_with(".jpg")) ||
                path.get<std::string>().starts_with("/") || path.get<std::string>().find("..") != std::string::npos) {
                r.error = where + ": " + name + ".server: wants a relative path ending in .png or .jpg";
                return r;
            }
        }
        nlohmann::json merged = defaults;
        // The recipe's own keys win: a default size of 256 with a recipe size of 128 gives 128.
        // The merge is one level deep, so a nested value is replaced whole. A recipe that is not
        // an object goes to drawRecipe as it stands.
        if (recipe.is_object()) merged.update(recipe);
        else merged = recipe;
        recipes.emplace_back(name, std::move(merged));
    }
    // A few workers per family, each with its own fonts (a FreeType face is not shared between threads);
    // picture i goes to worker i % n, and the results are put back in name order.
    const std::size_t workers = std::min<std::size_t>(4, recipes.size());
    // Both vectors get their full size before any worker starts. Each worker then writes only its
    // own elements, so no lock is needed and nothing is reallocated under it.
    std::vector<Image> images(recipes.size());
    std::vector<std::string> errors(recipes.size());
    std::vector<std::future<void>> jobs;
    for (std::size_t w = 0; w < workers; ++w) {
        // w is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because every job is waited for before those locals go away.
        jobs.push_back(std::async(std::launch::async, [&, w] {
            TextRaster bold(fonts.bold.path, fonts.bold.index);
            TextRaster regular(fonts.regular.path, fonts.regular.index);
            // Lets a routine look up another recipe of the same family by name. It returns the
            // recipe as written in the file, without the family defaults, or null for an unknown
            // name.
            RecipeContext ctx{&bold, &regular, [&](const std::string& n) -> const nlohmann::json* {
                                  const auto it = pictures->find(n);
                                  return it == pictures->end() ? nullptr : &*it;
                              }};
            for (std::size_t i = w; i < recipes.size(); i += workers) {
                // An empty string marks success in the loop below, so whatever a successful draw
                // left in errors[i] is cleared.
                if (!drawRecipe(routine, recipes[i].second, ctx, images[i], errors[i])) errors[i] = recipes[i].first + errors[i];
                else errors[i].clear();
            }
        }));
    }
    for (auto& j : jobs) j.get();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // Checked in name order after all workers finish, so the same faulty picture is reported
        // whichever worker was fastest.
        if (!errors[i].empty()) {
            r.error = where + ": " + errors[i];
            r.images.clear();
            return r;
        }
        const std::string& name = recipes[i].first;
        r.family.pictures.push_back(name);
        // The silhouette has to be made first, because the next line moves the picture's pixels
        // away.
        if (r.family.silhouette) r.images.emplace_back(name + "_white", whiteSilhouette(images[i]));
        r.images.emplace_back(name, std::move(images[i]));
    }
    collectServerPaths(doc, r);
    // Reached only when every picture was drawn, so a failed family is never cached.
    if (!cacheFile.empty()) writeCache(cacheFile, key, r);
    return r;
}

} // namespace

Image whiteSilhouette(const Image& picture) {
    Image out = picture;
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        const bool covered = out.pixels[i + 3] != 0;
        // A pixel (200, 40, 40, 128) becomes (255, 255, 255, 128), while one with alpha 0 becomes
        // all zeros.
        out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = covered ? 255 : 0;
    }
    return out;
}

bool PictureSet::load(const fs::path& folder, const PictureFonts& fonts, std::string& error,
                      const fs::path& cacheFolder) {
    families_.clear();
    images_.clear();
    drawn_.clear();
    std::vector<fs::path> files;
    for (const std::string& rel : listSourceFiles(folder)) {
        // Only files directly in the folder are recipes; a slash in the relative path means a
        // subfolder.
        if (rel.ends_with(".json") && rel.find('/') == std::string::npos) files.push_back(folder / rel);
    }
    std::vector<std::future<FamilyResult>> jobs;
    // std::async copies its arguments, so std::cref passes these two by reference. Both outlive
    // the tasks, which are collected before load() returns.
    for (const fs::path& f : files) jobs.push_back(std::async(std::launch::async, drawFamily, f, std::cref(fonts), std::cref(cacheFolder)));
    std::vector<FamilyResult> results;
    // Collected in the order the files were listed, so neither the result nor the first error
    // reported depends on thread timing.
    for (auto& j : jobs) results.push_back(j.get());
    for (FamilyResult& r : results) {
        if (!r.error.empty()) {
            error = r.error;
            return false;
        }
        for (auto& [name, image] : r.images) {
            // Possible because a family name may extend another: fruit.json may make "fruit_red",
            // and so may fruit_red.json. Families merged before a failure stay in the set.
            if (images_.count(name)) {
                error = (folder / (r.family.name + ".json")).string() + ": pictures: \"" + name +
                        "\" is also made by another family";
                return false;
            }
            images_.emplace(name, std::move(image));
        }
        if (!r.fromCache) drawn_.push_back(r.family.name);
        for (auto& s : r.server) server_.push_back(std::move(s));
        // Recipes arrive in plain text order, with "_10" before "_2", so they are put in number
        // order for display.
        std::sort(r.family.pictures.begin(), r.family.pictures.end(), naturalLess);
        families_.push_back(std::move(r.family));
    }
    return true;
}

// Silhouettes are included, and the map makes the order plain text order, unlike the number order
// within a family.
std::vector<std::string> PictureSet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, image] : images_) out.push_back(name);
    return out;
}

// The pointer leads into the map and holds until the next load() or the end of the set.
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

namespace lt::content {

namespace {

// An area-average copy of `src` fitting inside `box` x `box`, for the contact sheet.
Image shrinkToFit(const Image& src, int box) {
    // Capped at 1, so small pictures are never enlarged. A 512 x 256 picture in a box of 120 has
    // scale 0.234375 and becomes 120 x 60.
    const double scale = std::min(1.0, std::min(double(box) / src.width, double(box) / src.height));
    const int w = std::max(1, int(src.width * scale)), h = std::max(1, int(src.height * scale));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The source columns this output pixel covers, at least one. At scale 0.234375, x = 0
            // covers columns 0 to 3 and x = 1 covers 4 to 7.
            const int x0 = int(x / scale), x1 = std::max(x0 + 1, int((x + 1) / scale));
            const int y0 = int(y / scale), y1 = std::max(y0 + 1, int((y + 1) / scale));
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < std::min(y1, src.height); ++sy)
                for (int sx = x0; sx < std::min(x1, src.width); ++sx) {
                    const std::uint8_t* p = src.at(sx, sy);
                    // Colours are weighted by alpha so that transparent pixels do not darken the
                    // edges. An opaque red pixel averaged with a transparent black one stays full
                    // red, with alpha 128.
                    r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3], n += 1;
                }
            std::uint8_t* q = out.at(x, y);
            if (a > 0) q[0] = std::uint8_t(r / a + 0.5), q[1] = std::uint8_t(g / a + 0.5), q[2] = std::uint8_t(b / a + 0.5);
            q[3] = n > 0 ? std::uint8_t(a / n + 0.5) : 0;
        }
    }
    return out;
}

// Overwrites the pixels, alpha included, without blending, and clips the rectangle to the image.
void fill(Image& image, int left, int top, int w, int h, const Color& c) {
    for (int y = std::max(0, top); y < std::min(image.height, top + h); ++y)
        for (int x = std::max(0, left); x < std::min(image.width, left + w); ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
        }
}

} // namespace

Image contactSheet(const PictureSet& set, TextRaster& label, const std::vector<SheetRow>& extra) {
    constexpr int kCell = 136, kPicture = 120, kLabel = 260, kColumns = 22, kPad = 24;
    std::vector<SheetRow> rows;
    int lines = 0;
    for (const PictureFamily& f : set.families()) {
        SheetRow row{f.name, {}, f.silhouette};
        for (const std::string& n : f.pictures) {
            // The rows hold pointers into the set, not copies, so the set must stay unchanged
            // while the sheet is drawn.
            row.pictures.emplace_back(n, set.find(n));
            if (f.silhouette) row.pictures.emplace_back(n + "_white", set.find(n + "_white"));
        }
        rows.push_back(std::move(row));
    }
    rows.insert(rows.end(), extra.begin(), extra.end());
    // Rounds up: 22 pictures take one line and 23 take two. Silhouettes count as well, so a
    // silhouette family of 12 fills 24 cells.
    for (const SheetRow& row : rows) lines += int((row.pictures.size() + kColumns - 1) / kColumns);
    const int width = kPad * 2 + kLabel + kColumns * kCell;
    // The 12 pixels per row are the gap added after each row in the drawing loop; the two must
    // change together or the last rows run off the sheet.
    const int height = kPad * 2 + std::max(1, lines) * kCell + int(rows.size()) * 12;
    Image sheet(width, height);
    fill(sheet, 0, 0, width, height, Color::hex(0xFFF6E5));
    int y = kPad;
    for (const SheetRow& row : rows) {
        const Image name = label.render(row.name, 34, Color::hex(0x4A3426));
        if (!name.empty()) composite(sheet, name, kPad, y + (kCell - name.height) / 2);
        for (std::size_t i = 0; i < row.pictures.size(); ++i) {
            const auto& [pictureName, picture] = row.pictures[i];
            // Fills left to right, then down: picture 23 goes to column 1 of the row's second
            // line.
            const int cx = kPad + kLabel + int(i % kColumns) * kCell, cy = y + int(i / kColumns) * kCell;
            const bool white = row.silhouettes && pictureName.ends_with("_white");
            fill(sheet, cx + 4, cy + 4, kCell - 8, kCell - 8, white ? Color::hex(0x4A3426) : row.tile);
            // A name with no picture keeps its empty tile, so the gap shows on the sheet.
            if (!picture) continue;
            const Image small = shrinkToFit(*picture, kPicture);
            composite(sheet, small, cx + (kCell - small.width) / 2, cy + (kCell - small.height) / 2);
        }
        y += int((row.pictures.size() + kColumns - 1) / kColumns) * kCell + 12;
    }
    return sheet;
}

} // namespace lt::content
