#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {
namespace {

/// The range of x (as [lo, hi) over real numbers) where start + x * step lies in [0, size).
void Limit(double start, double step, double size, double& lo, double& hi) {
    if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= size) hi = lo; // never inside
        return;
    }
    double a = (0 - start) / step, b = (size - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

/// x * y / 255, rounded, for bytes.
inline unsigned Mul255(unsigned x, unsigned y) {
    unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Tint(uint32_t src, unsigned r, unsigned g, unsigned b, unsigned a) {
    return Mul255(src >> 24, a) << 24 | Mul255((src >> 16) & 0xFF, r) << 16 |
           Mul255((src >> 8) & 0xFF, g) << 8 | Mul255(src & 0xFF, b);
}

/// "Over" for one pixel: out = src * a + dst * (1 - a) per channel, alpha included (as src alpha 255).
inline uint32_t Over(uint32_t src, uint32_t dst) {
    const unsigned a = src >> 24, keep = 255 - a;
    const uint32_t s = src | 0xFF000000u;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned t = ((s >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * keep + 128;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

/// Blends a row of gathered pixels over the target row; `opaque` targets keep alpha at 255.
void BlendRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int count, bool opaque) {
    const uint32_t force = opaque ? 0xFF000000u : 0u;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i alphaOne = _mm_set1_epi32(static_cast<int>(0xFF000000u)),
                  forced = _mm_set1_epi32(static_cast<int>(force));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four clear pixels leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i s1 = _mm_or_si128(s, alphaOne);
        __m128i result[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sw = h ? _mm_unpackhi_epi8(s1, zero) : _mm_unpacklo_epi8(s1, zero);
            const __m128i dw = h ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i raw = h ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            __m128i a = _mm_shufflelo_epi16(raw, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(sw, a), _mm_mullo_epi16(dw, _mm_sub_epi16(full, a)));
            t = _mm_add_epi16(t, half);
            result[h] = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        }
        const __m128i packed = _mm_or_si128(_mm_packus_epi16(result[0], result[1]), forced);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), packed);
    }
#endif
    for (; i < count; ++i) {
        const uint32_t s = src[i];
        if ((s >> 24) == 0) continue;
        dst[i] = ((s >> 24) == 255 ? s : Over(s, dst[i])) | force;
    }
}

} // namespace

bool BlitTurned(SDL_Surface* target, int clipX, int clipY, int clipW, int clipH, const BlitPixels& source,
                const TurnedCopy& c) {
    if (!target || !source.pixels || c.srcW <= 0 || c.srcH <= 0 || c.dstW <= 0 || c.dstH <= 0) return false;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;

    const double rad = c.angle * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double cx = c.dstX + c.dstW * 0.5, cy = c.dstY + c.dstH * 0.5;
    // Bounds of the turned rectangle, within the clip and the target.
    const double hw = c.dstW * 0.5, hh = c.dstH * 0.5;
    const double ex = std::fabs(hw * cs) + std::fabs(hh * sn), ey = std::fabs(hw * sn) + std::fabs(hh * cs);
    int x0 = std::max({clipX, 0, static_cast<int>(std::floor(cx - ex))});
    int x1 = std::min({clipX + clipW, target->w, static_cast<int>(std::ceil(cx + ex))});
    int y0 = std::max({clipY, 0, static_cast<int>(std::floor(cy - ey))});
    int y1 = std::min({clipY + clipH, target->h, static_cast<int>(std::ceil(cy + ey))});
    if (x0 >= x1 || y0 >= y1) return true;

    // Source coordinates (texture pixels, flips applied) move by fixed steps along a target row.
    const double su = c.srcW / c.dstW, sv = c.srcH / c.dstH;
    double dudx = cs * su, dvdx = -sn * sv;
    if (c.flipH) dudx = -dudx;
    if (c.flipV) dvdx = -dvdx;
    // At the centre of pixel (x0, y): local = R(-angle) * (p - centre), then to source pixels.
    auto uAt = [&](double px, double py) {
        double lx = cs * (px - cx) + sn * (py - cy);
        double u = (lx + hw) * su;
        return c.flipH ? c.srcW - u : u;
    };
    auto vAt = [&](double px, double py) {
        double ly = -sn * (px - cx) + cs * (py - cy);
        double v = (ly + hh) * sv;
        return c.flipV ? c.srcH - v : v;
    };

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const unsigned tr = c.r, tg = c.g, tb = c.b, ta = c.a;
    thread_local std::vector<uint32_t> gathered;
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5;
        const double u0 = uAt(x0 + 0.5, py), v0 = vAt(x0 + 0.5, py);
        double lo = 0, hi = x1 - x0;
        Limit(u0, dudx, c.srcW, lo, hi);
        Limit(v0, dvdx, c.srcH, lo, hi);
        if (hi <= lo) continue;
        int from = std::max(0, static_cast<int>(std::ceil(lo - 1e-9)));
        int to = std::min(x1 - x0, static_cast<int>(std::ceil(hi - 1e-9)));
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    static_cast<size_t>(y) * target->pitch) +
                        x0;
        // 16.16 fixed point along the span; the span was cut to the source, so a step past it is rounding.
        const double us = u0 + from * dudx, vs = v0 + from * dvdx;
        const int64_t u = static_cast<int64_t>(us * 65536.0), v = static_cast<int64_t>(vs * 65536.0);
        const int64_t du = static_cast<int64_t>(dudx * 65536.0), dv = static_cast<int64_t>(dvdx * 65536.0);
        const int64_t maxU = static_cast<int64_t>(c.srcW - 1), maxV = static_cast<int64_t>(c.srcH - 1);
        const uint32_t* __restrict base = source.pixels + static_cast<size_t>(c.srcY) * source.pitch + c.srcX;
        uint32_t* __restrict out = row;
        const int64_t pitch = source.pitch;
        // Gathered first (the turned walk through the source), then blended over the row in one straight
        // pass.
        const int count = to - from;
        if (static_cast<int>(gathered.size()) < count) gathered.resize(static_cast<size_t>(count));
        auto inside = [&](int i) {
            const int64_t x = (u + du * i) >> 16, y = (v + dv * i) >> 16;
            return x >= 0 && x <= maxU && y >= 0 && y <= maxV;
        };
        auto clamped = [&](int i) {
            const int64_t sx = std::clamp<int64_t>((u + du * i) >> 16, 0, maxU),
                          sy = std::clamp<int64_t>((v + dv * i) >> 16, 0, maxV);
            return base[sy * pitch + sx];
        };
        // The walk is straight, so the samples inside the source form one run: only its ends, where
        // rounding can step a pixel out, need clamping.
        int first = 0, last = count - 1;
        while (first <= last && !inside(first)) ++first;
        while (last >= first && !inside(last)) --last;
        uint32_t* g = gathered.data();
        for (int i = 0; i < first; ++i) g[i] = clamped(i);
        for (int i = last + 1; i < count; ++i) g[i] = clamped(i);
        if (first <= last) {
            // 32-bit steps: sources are at most a few thousand pixels, well within 16.16.
            int32_t fu = static_cast<int32_t>(u + du * first), fv = static_cast<int32_t>(v + dv * first);
            const int32_t su = static_cast<int32_t>(du), sv = static_cast<int32_t>(dv);
            const int32_t p = static_cast<int32_t>(pitch);
            for (int i = first; i <= last; ++i, fu += su, fv += sv) g[i] = base[(fv >> 16) * p + (fu >> 16)];
        }
        if (tinted)
            for (int i = 0; i < count; ++i) g[i] = Tint(g[i], tr, tg, tb, ta);
        BlendRow(out + from, g, count, !keepAlpha);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace engine
