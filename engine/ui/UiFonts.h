#pragma once
// The fonts interface texts draw with: the system's Simplified Chinese face in regular and bold, with
// colour emoji as a fallback. Opened on first use; a missing font is logged once and texts stay empty.
#include "engine/render/Font.h"

namespace lt {

class UiFonts {
public:
    /// The regular or bold face; null when no candidate file could be opened.
    FontPtr font(bool bold);
    /// Replaces a face (an application font from a package).
    void setFont(bool bold, FontPtr font);

private:
    FontPtr open(bool bold);
    FontPtr faces_[2];
    bool tried_[2] = {false, false};
    FontPtr emoji_;
    bool triedEmoji_ = false;
};

} // namespace lt
