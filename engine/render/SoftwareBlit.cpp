#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ENGINE_BLIT_AVX2 1
#endif

namespace engine {
namespace {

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
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128),
                  opaqueAlpha = _mm_set1_epi32(255);
    const __m128i alphaOne = _mm_set1_epi32(static_cast<int>(0xFF000000u)),
                  forced = _mm_set1_epi32(static_cast<int>(force));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four clear pixels leave the target as it is; four opaque ones replace it (flat art is mostly both).
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaqueAlpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(s, forced));
            continue;
        }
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

/// A row's stretch of target pixels whose samples all lie inside the source: `count` pixels from `dst`,
/// the first sampled at 16.16 source position (u, v).
struct Run {
    uint32_t* dst;
    int32_t count;
    int32_t u, v;
};

/// What every run of one copy shares: the source and the 16.16 steps along a target row.
struct Walk {
    const uint32_t* base; // the source's first pixel
    int32_t pitch;        // source pixels per row
    int32_t du, dv;
    bool opaque; // the target keeps alpha at 255
    bool tinted; // the samples are multiplied by r, g, b, a first
    uint8_t r, g, b, a;
};

inline uint32_t Sample(const Walk& w, const Run& r, int i) {
    return w.base[((r.v + w.dv * i) >> 16) * w.pitch + ((r.u + w.du * i) >> 16)];
}

#ifdef ENGINE_BLIT_AVX2
/// Eight samples blended over the target at `at` ("over", as BlendRow, to the bit); false when all eight are
/// clear and the target stays as it is. The target is read only under partly clear samples, and only in
/// the lanes of `mask` unless the eight are `whole`.
__attribute__((target("avx2"), always_inline)) inline bool Blend8(__m256i s, __m256i forced, const int* at,
                                                                  bool whole, __m256i mask, __m256i& result) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return false;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
        result = _mm256_or_si256(s, forced);
        return true;
    }
    const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    const __m256i alphaWords = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7,
                                                6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i target =
        whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)) : _mm256_maskload_epi32(at, mask);
    const __m256i s1 = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    __m256i halves[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i sw = h ? _mm256_unpackhi_epi8(s1, zero) : _mm256_unpacklo_epi8(s1, zero);
        const __m256i dw = h ? _mm256_unpackhi_epi8(target, zero) : _mm256_unpacklo_epi8(target, zero);
        const __m256i raw = h ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
        const __m256i a = _mm256_shuffle_epi8(raw, alphaWords);
        __m256i t =
            _mm256_add_epi16(_mm256_mullo_epi16(sw, a), _mm256_mullo_epi16(dw, _mm256_sub_epi16(full, a)));
        t = _mm256_add_epi16(t, half);
        halves[h] = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    }
    // A clear lane blends to the target itself, so it may be written back unchanged.
    result = _mm256_or_si256(_mm256_packus_epi16(halves[0], halves[1]), forced);
    return true;
}

/// Eight pixels at a time: the samples gathered in vector registers, tinted as Tint does (to the bit) and
/// blended as they are fetched.
template <bool tinted>
__attribute__((target("avx2"))) void WalkRunsAvx2(const Run* runs, size_t runCount, const Walk& w) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i laneU = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(w.du)),
                  laneV = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(w.dv));
    const __m256i du8 = _mm256_set1_epi32(w.du * 8), dv8 = _mm256_set1_epi32(w.dv * 8);
    const __m256i pitch = _mm256_set1_epi32(w.pitch);
    const __m256i forced = _mm256_set1_epi32(w.opaque ? static_cast<int>(0xFF000000u) : 0);
    const auto* base = reinterpret_cast<const int*>(w.base);
    // The tint's bytes as words in the order of a pixel's bytes: blue, green, red, alpha.
    const __m256i tint = _mm256_set1_epi64x(static_cast<long long>(static_cast<uint64_t>(w.a) << 48 |
                                                                   static_cast<uint64_t>(w.r) << 32 |
                                                                   static_cast<uint64_t>(w.g) << 16 | w.b));
    auto tinting = [&](__m256i s) __attribute__((target("avx2"))) {
        if constexpr (!tinted) return s;
        const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
        __m256i t0 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint), half);
        __m256i t1 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint), half);
        t0 = _mm256_srli_epi16(_mm256_add_epi16(t0, _mm256_srli_epi16(t0, 8)), 8);
        t1 = _mm256_srli_epi16(_mm256_add_epi16(t1, _mm256_srli_epi16(t1, 8)), 8);
        return _mm256_packus_epi16(t0, t1);
    };
    auto index = [&](__m256i u, __m256i v) __attribute__((target("avx2"))) {
        return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), pitch),
                                _mm256_srai_epi32(u, 16));
    };
    for (size_t k = 0; k < runCount; ++k) {
        const Run& run = runs[k];
        // A turned copy's rows start at varying columns, which the processor's own prefetch does not follow.
        if (k + 2 < runCount) {
            const Run& ahead = runs[k + 2];
            for (int i = 0; i < ahead.count + 15; i += 16)
                _mm_prefetch(reinterpret_cast<const char*>(ahead.dst + i), _MM_HINT_T0);
        }
        __m256i u = _mm256_add_epi32(_mm256_set1_epi32(run.u), laneU);
        __m256i v = _mm256_add_epi32(_mm256_set1_epi32(run.v), laneV);
        int* dst = reinterpret_cast<int*>(run.dst);
        const int count = run.count;
        // Whole groups of eight, each fetched while the one before is blended, so the fetch overlaps the
        // blending and a mispredicted branch on one group does not throw the next group's fetch away.
        const int whole = count & ~7;
        const __m256i tailMask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - whole), lanes);
        auto fetch = [&](int i) __attribute__((target("avx2"))) {
            const __m256i at = index(u, v);
            u = _mm256_add_epi32(u, du8);
            v = _mm256_add_epi32(v, dv8);
            return tinting(i < whole
                               ? _mm256_i32gather_epi32(base, at, 4)
                               : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, at, tailMask, 4));
        };
        __m256i s = fetch(0);
        for (int i = 0; i < whole; i += 8) {
            int* at = dst + i;
            const __m256i next = i + 8 < count ? fetch(i + 8) : s;
            __m256i result;
            if (Blend8(s, forced, at, true, lanes, result))
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), result);
            s = next;
        }
        if (whole < count) {
            // The last few through masks: lanes past the run's end are neither fetched nor written.
            int* at = dst + whole;
            __m256i result;
            if (Blend8(s, forced, at, false, tailMask, result)) _mm256_maskstore_epi32(at, tailMask, result);
        }
    }
}
#endif

bool wideAllowed = true;

void WalkRuns(const Run* runs, size_t runCount, const Walk& w) {
    if (runCount == 0) return;
#ifdef ENGINE_BLIT_AVX2
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2 && wideAllowed) {
        return w.tinted ? WalkRunsAvx2<true>(runs, runCount, w) : WalkRunsAvx2<false>(runs, runCount, w);
    }
#endif
    // Gathered first, then blended over the row in one straight pass.
    thread_local std::vector<uint32_t> gathered;
    for (size_t k = 0; k < runCount; ++k) {
        const Run& r = runs[k];
        if (static_cast<int>(gathered.size()) < r.count) gathered.resize(static_cast<size_t>(r.count));
        for (int i = 0; i < r.count; ++i) gathered[static_cast<size_t>(i)] = Sample(w, r, i);
        if (w.tinted)
            for (int i = 0; i < r.count; ++i)
                gathered[static_cast<size_t>(i)] = Tint(gathered[static_cast<size_t>(i)], w.r, w.g, w.b, w.a);
        BlendRow(r.dst, gathered.data(), r.count, w.opaque);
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
    const double invU = std::fabs(dudx) < 1e-12 ? 0 : 1 / dudx, invV = std::fabs(dvdx) < 1e-12 ? 0 : 1 / dvdx;
    // At the centre of pixel (x0, y): local = R(-angle) * (p - centre), then to source pixels; both move by
    // fixed steps from row to row too.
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
    const double uTop = uAt(x0 + 0.5, y0 + 0.5), vTop = vAt(x0 + 0.5, y0 + 0.5);
    const double dudy = uAt(x0 + 0.5, y0 + 1.5) - uTop, dvdy = vAt(x0 + 0.5, y0 + 1.5) - vTop;
    // Where along a row u (or v) is inside the source: [-u0, size - u0) / step, ends swapped for a
    // negative step.
    const double spanU = c.srcW * invU, spanV = c.srcH * invV;
    auto span = [](double start, double inverse, double size, double length, double& lo, double& hi) {
        if (inverse == 0) {
            if (start < 0 || start >= size) hi = lo;
            return;
        }
        const double a = -start * inverse, b = a + length;
        lo = std::max(lo, inverse > 0 ? a : b);
        hi = std::min(hi, inverse > 0 ? b : a);
    };
    // Ceiling of a number known to be within int's range.
    auto ceilInt = [](double x) {
        const int t = static_cast<int>(x);
        return t + (x > t ? 1 : 0);
    };

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const unsigned tr = c.r, tg = c.g, tb = c.b, ta = c.a;
    const uint32_t force = keepAlpha ? 0u : 0xFF000000u;
    const int width = x1 - x0;
    const double srcW = c.srcW, srcH = c.srcH;
    // 16.16 fixed point along a row; 32-bit steps, as sources are at most a few thousand pixels.
    const int64_t du = static_cast<int64_t>(dudx * 65536.0), dv = static_cast<int64_t>(dvdx * 65536.0);
    const int64_t maxU = c.srcW - 1, maxV = c.srcH - 1;
    const int64_t pitch = source.pitch;
    const uint32_t* __restrict base = source.pixels + static_cast<size_t>(c.srcY) * source.pitch + c.srcX;
    uint8_t* const targetPixels = static_cast<uint8_t*>(target->pixels);
    const size_t targetPitch = static_cast<size_t>(target->pitch);
    // Pixels whose place in the source lies outside the picture's hull sample clear pixels and are skipped.
    // The sample is taken at the 16.16 position, which strays from the exact one by at most `slack`; a
    // non-clear sample's square lies inside the hull, so a place farther out than that is clear.
    const PictureHull* hull = source.hull;
    if (hull && hull->empty) return true;
    const double slack = 2.0 * (2 + width) / 65536.0 + 1e-6;
    struct Bound {
        double start, step, rowStep, inverse, min, max; // along a row: start + i * step within [min, max]
    };
    // Only the bounds that cut into the source's rectangle; the rest hold wherever the row is inside it.
    Bound bounds[4];
    int boundCount = 0;
    if (hull) {
        const int x = c.srcX, y = c.srcY, w = c.srcW, h = c.srcH;
        auto add = [&](bool cuts, double start, double step, double rowStep, double min, double max) {
            if (cuts)
                bounds[boundCount++] = {start, step, rowStep, std::fabs(step) < 1e-12 ? 0 : 1 / step,
                                        min,   max};
        };
        add(hull->minX > x || hull->maxX < x + w, uTop + x, dudx, dudy, hull->minX - slack,
            hull->maxX + slack);
        add(hull->minY > y || hull->maxY < y + h, vTop + y, dvdx, dvdy, hull->minY - slack,
            hull->maxY + slack);
        add(hull->minSum > x + y || hull->maxSum < x + w + y + h, uTop + vTop + x + y, dudx + dvdx,
            dudy + dvdy, hull->minSum - 2 * slack, hull->maxSum + 2 * slack);
        add(hull->minDiff > x - y - h || hull->maxDiff < x + w - y, uTop - vTop + x - y, dudx - dvdx,
            dudy - dvdy, hull->minDiff - 2 * slack, hull->maxDiff + 2 * slack);
    }
    thread_local std::vector<Run> runs;
    // A run a row at most.
    if (runs.size() < static_cast<size_t>(y1 - y0)) runs.resize(static_cast<size_t>(y1 - y0));
    size_t runCount = 0;
    for (int y = y0; y < y1; ++y) {
        const double u0 = uTop + (y - y0) * dudy, v0 = vTop + (y - y0) * dvdy;
        double lo = 0, hi = width;
        span(u0, invU, srcW, spanU, lo, hi);
        span(v0, invV, srcH, spanV, lo, hi);
        if (hi <= lo) continue;
        const int from = ceilInt(lo - 1e-9), to = std::min(width, ceilInt(hi - 1e-9));
        uint32_t* __restrict out =
            reinterpret_cast<uint32_t*>(targetPixels + static_cast<size_t>(y) * targetPitch) + x0 + from;
        // The span was cut to the source, so a step past it is rounding.
        const int64_t u = static_cast<int64_t>((u0 + from * dudx) * 65536.0),
                      v = static_cast<int64_t>((v0 + from * dvdx) * 65536.0);
        const int count = to - from;
        // The row's pixels from `first` to `last` (counted from `from`) are drawn.
        int first = 0, last = count - 1;
        if (boundCount) {
            double a = from, b = to - 1;
            for (int k = 0; k < boundCount; ++k) {
                const Bound& bound = bounds[k];
                const double start = bound.start + (y - y0) * bound.rowStep;
                if (bound.inverse == 0) {
                    if (start < bound.min || start > bound.max) b = a - 1;
                    continue;
                }
                const double p = (bound.min - start) * bound.inverse, q = (bound.max - start) * bound.inverse;
                a = std::max(a, std::min(p, q));
                b = std::min(b, std::max(p, q));
            }
            if (b < a) continue;
            // Whole pixels (from <= a <= b < to, so truncating rounds down), one more each way for the
            // rounding of the division.
            first = std::max(0, static_cast<int>(a) - 1 - from);
            last = std::min(count - 1, static_cast<int>(b) + 2 - from);
            if (last < first) continue;
        }
        const int kept = first, keptLast = last;
        auto inside = [=](int i) {
            const int64_t x = (u + du * i) >> 16, y = (v + dv * i) >> 16;
            return static_cast<uint64_t>(x) <= static_cast<uint64_t>(maxU) &&
                   static_cast<uint64_t>(y) <= static_cast<uint64_t>(maxV);
        };
        auto clamped = [=](int i) {
            const int64_t sx = std::clamp<int64_t>((u + du * i) >> 16, 0, maxU),
                          sy = std::clamp<int64_t>((v + dv * i) >> 16, 0, maxV);
            return base[sy * pitch + sx];
        };
        // The walk is straight, so the samples inside the source form one run: only its ends, where
        // rounding can step a pixel out, need clamping.
        while (first <= last && !inside(first)) ++first;
        while (last >= first && !inside(last)) --last;
        // The ends one by one, clamped; the run between them after all rows, in one fetching and blending
        // pass.
        auto end = [&](int i) {
            uint32_t s = clamped(i);
            if (tinted) s = Tint(s, tr, tg, tb, ta);
            if ((s >> 24) != 0) out[i] = ((s >> 24) == 255 ? s : Over(s, out[i])) | force;
        };
        for (int i = kept; i < first; ++i) end(i);
        for (int i = last + 1; i <= keptLast; ++i) end(i);
        if (first <= last)
            runs[runCount++] = {out + first, last + 1 - first, static_cast<int32_t>(u + du * first),
                                static_cast<int32_t>(v + dv * first)};
    }
    const Walk walk{
        base, source.pitch, static_cast<int32_t>(du), static_cast<int32_t>(dv), !keepAlpha, tinted, c.r, c.g,
        c.b,  c.a};
    WalkRuns(runs.data(), runCount, walk);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void AllowWideBlit(bool allowed) { wideAllowed = allowed; }

PictureHull MeasureHull(const BlitPixels& picture, int width, int height) {
    PictureHull h;
    if (!picture.pixels) return h;
    h.minX = h.minY = h.minSum = h.minDiff = INT_MAX;
    h.maxX = h.maxY = h.maxSum = h.maxDiff = INT_MIN;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = picture.pixels + static_cast<size_t>(y) * picture.pitch;
        int left = 0, right = width - 1;
        while (left < width && (row[left] >> 24) == 0) ++left;
        if (left == width) continue;
        while ((row[right] >> 24) == 0) --right;
        // The pixel at (x, y) covers [x, x + 1) x [y, y + 1).
        h.minX = std::min(h.minX, left), h.maxX = std::max(h.maxX, right + 1);
        h.minY = std::min(h.minY, y), h.maxY = std::max(h.maxY, y + 1);
        h.minSum = std::min(h.minSum, left + y), h.maxSum = std::max(h.maxSum, right + y + 2);
        h.minDiff = std::min(h.minDiff, left - y - 1), h.maxDiff = std::max(h.maxDiff, right - y + 1);
    }
    h.empty = h.minX == INT_MAX;
    return h;
}

} // namespace engine
