#pragma once
// The display the application draws to: size in pixels, full-screen state and the list of supported
// resolutions. The platform layer keeps it current and applies resolution requests.
#include <functional>
#include <vector>

namespace lt {

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    /// Pixels drawn to; the platform (or a headless run) sets them.
    int width = 0;
    int height = 0;
    float dpi = 160;
    bool fullScreen = false;
    /// Supported resolutions, smallest first (the last entry is the display's largest mode).
    std::vector<Resolution> resolutions;
    /// The application's layout space: what canvas scalers without a reference of their own scale from,
    /// and the space scripted-input points are given in. Set by the application; 0 x 0 means the screen's
    /// own pixels.
    Resolution reference;

    /// The reference space, or the screen's pixels when none is set.
    Resolution layoutSpace() const {
        return reference.width > 0 && reference.height > 0 ? reference : Resolution{width, height};
    }

    /// Asks for a window size and mode; the platform applies it (headless: taken as is).
    void setResolution(int w, int h, bool full) {
        if (apply_) apply_(w, h, full);
        else {
            width = w;
            height = h;
            fullScreen = full;
        }
    }
    void onSetResolution(std::function<void(int, int, bool)> fn) { apply_ = std::move(fn); }

private:
    std::function<void(int, int, bool)> apply_;
};

} // namespace lt
