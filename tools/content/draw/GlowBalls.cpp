/*
 * Colours a point from its grid cell alone: the cell's indices pick the ball colour, and the
 * distance to the cell's centre decides between disc, halo and ground. drawGlowBalls samples this
 * shader over one tile sized from the same colour count.
 */
#include "tools/content/draw/GlowBalls.h"

#include "tools/content/draw/Supersample.h"

#include <cassert>
#include <cmath>

namespace lt::content {

int glowBallPictureSize(int ballColourCount) { return (ballColourCount == 3 ? 3 : 2) * kBallCell; }

Shader glowBallShader(GlowBallStyle style) {
    assert(!style.balls.empty() && style.balls.size() <= 3 && "glowBallShader(): one to three ball colours");
    return [style = std::move(style)](double x, double y) {
        const int n = static_cast<int>(style.balls.size());
        const long i = static_cast<long>(std::floor(x / kBallCell)), j = static_cast<long>(std::floor(y / kBallCell));
        // The remainder takes the sign of the dividend, so points left of or above the origin need
        // the correction: -1 with three colours becomes 2.
        long index = (i + j + style.phase) % n;
        if (index < 0) index += n;
        const Color ball = style.balls[static_cast<std::size_t>(index)];
        const double dx = x - (i + 0.5) * kBallCell, dy = y - (j + 0.5) * kBallCell;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r < kBallRadius) return ball;
        const double t = (r - kBallRadius) / kGlowWidth;
        if (t >= 1) return style.ground;
        Color glow = ball;
        // Halfway out, at r = 48, t is 0.5 and the opacity 0.75 * 0.25 = 0.1875.
        glow.a = kGlowOpacity * static_cast<float>((1 - t) * (1 - t));
        return over(glow, style.ground);
    };
}

Image drawGlowBalls(const GlowBallStyle& style) {
    const int size = glowBallPictureSize(static_cast<int>(style.balls.size()));
    return renderSupersampled(size, size, glowBallShader(style));
}

} // namespace lt::content
