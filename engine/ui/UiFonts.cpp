/*
 * Opens the interface fonts on demand and caches the outcome for each weight, failures included.
 * font() calls open() the first time a weight is asked for, and open() takes the first candidate
 * that loads and attaches the shared emoji font.
 */
#include "engine/ui/UiFonts.h"

#include "engine/core/Log.h"

#include <span>

namespace lt {
namespace {

struct Candidate {
    const char* path;
    int face; // in a collection: 2 is the Simplified Chinese face of the Noto CJK files
};
constexpr Candidate kRegular[] = {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                                  {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}};
// Ends with the regular files, so bold text still draws where no bold face is installed.
constexpr Candidate kBold[] = {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
                               {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                               {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}};
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

} // namespace

FontPtr UiFonts::font(bool bold) {
    const int i = bold ? 1 : 0;
    if (!tried_[i]) {
        // Set whatever the result, so a failed search is neither repeated nor logged again at each
        // call.
        tried_[i] = true;
        faces_[i] = open(bold);
    }
    return faces_[i];
}

void UiFonts::setFont(bool bold, FontPtr f) {
    faces_[bold ? 1 : 0] = std::move(f);
    // Stops font() from replacing the given face with a system one.
    tried_[bold ? 1 : 0] = true;
}

FontPtr UiFonts::open(bool bold) {
    if (!triedEmoji_) {
        triedEmoji_ = true;
        emoji_ = Font::load(kEmoji, 0);
    }
    std::string error;
    for (const Candidate& c : bold ? std::span<const Candidate>(kBold) : std::span<const Candidate>(kRegular)) {
        if (FontPtr f = Font::load(c.path, c.face, &error)) {
            if (emoji_) f->addFallback(emoji_);
            return f;
        }
    }
    logger().error(std::string("no interface font could be opened: ") + error);
    return nullptr;
}

} // namespace lt
