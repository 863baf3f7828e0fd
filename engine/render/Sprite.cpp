/*
 * Turns SVG or PNG bytes into sprites and supplies the textures that draw them. The registered
 * loader builds a sprite with FromBytes and then applies its sidecar settings. Bitmaps keep an
 * ARGB surface and upload it at source size, while SVGs keep their text and are rasterised once
 * TextureFor is asked for a scale. TextureFor remembers the needs of the current and the previous
 * frame to judge whether the held raster is too small or too large, and Rasterise tries the raster
 * cache before doing the work.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/AssetFile.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int maxTextureSide = 4096;

bool LooksLikeSvg(const std::string& bytes) {
    size_t n = std::min<size_t>(bytes.size(), 512);
    std::string head = bytes.substr(0, n);
    return head.find("<svg") != std::string::npos || head.find("<?xml") != std::string::npos;
}

// A length attribute of the root element in plain pixels ("120", "120.5", "120px"); empty otherwise.
std::optional<float> PixelAttribute(const std::string& tag, const char* name) {
    // The leading space stops "stroke-width=" from matching when the name is "width"; it also
    // means the caller must first turn line breaks and tabs into spaces.
    const std::string key = std::string(" ") + name + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char quote = tag[at++];
    const size_t end = tag.find(quote, at);
    if (end == std::string::npos) return std::nullopt;
    std::string value = tag.substr(at, end - at);
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    // Signs, exponents and units such as "%" or "em" are refused here, as is a bare "px", which
    // the length test above left uncut.
    if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    const float v = std::strtof(value.c_str(), &stop);
    if (stop != value.c_str() + value.size() || !(v > 0)) return std::nullopt;
    return v;
}

} // namespace

std::optional<std::pair<int, int>> SvgPixelSize(const std::string& svg) {
    // The same size the rasteriser gives an SVG drawn at its own size: its width and height, rounded up.
    const size_t open = svg.find("<svg");
    if (open == std::string::npos || open > 4096) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string tag = svg.substr(open, close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    const std::optional<float> w = PixelAttribute(tag, "width"), h = PixelAttribute(tag, "height");
    // One missing dimension rejects both, and FromBytes then learns the size from a raster. With
    // width="120.5px" and height="80" the result is 121 by 80.
    if (!w || !h) return std::nullopt;
    return std::make_pair(static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h)));
}

namespace {

// Quarter-octave steps keep the number of rasterisations small while sizes drift.
float Bucket(float scale) { return std::exp2(std::ceil(std::log2(scale) * 4.0f - 1e-4f) / 4.0f); }

// Settings beside the picture: "Box.svg" reads "Box.sprite.json" when present.
// "dir/name.svg" -> "dir/name.sprite.json", cut from the string: every sprite asks it.
std::string SidecarOf(const std::string& fullPath) {
    const size_t slash = fullPath.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = fullPath.rfind('.');
    // A dot inside a directory name, or one that starts the file name, is not an extension:
    // "a.b/name" gives "a.b/name.sprite.json".
    const size_t stemEnd = dot == std::string::npos || dot <= nameAt ? fullPath.size() : dot;
    std::string side;
    side.reserve(stemEnd + 12);
    side.append(fullPath, 0, stemEnd);
    side += ".sprite.json";
    return side;
}

// A sidecar that is absent or cannot be read leaves the defaults, but one that is read and refused
// fails the whole load, with its own path in the error.
const ResourceTypeRegistrar spriteType(typeid(Sprite), {".svg", ".png"},
                                       [](const std::string& path, const std::string& fullPath,
                                          std::string bytes, std::string* error) -> std::shared_ptr<void> {
                                           auto sprite = Sprite::FromBytes(std::move(bytes), path, error);
                                           if (!sprite) {
                                               if (error) *error = fullPath + ": " + *error;
                                               return nullptr;
                                           }
                                           const std::string sidecar = SidecarOf(fullPath);
                                           std::string side;
                                           if (AssetFile::Exists(sidecar) && AssetFile::Read(sidecar, side)) {
                                               std::string why;
                                               if (!sprite->ApplySettings(side, &why)) {
                                                   if (error) *error = sidecar + ": " + why;
                                                   return nullptr;
                                               }
                                           }
                                           return sprite;
                                       });

// The sized SVG loader, unlike IMG_Load_RW, takes no "close it" flag and leaves the source open.
SDL_Surface* RasteriseSvg(const std::string& svg, int width) {
    if (svg.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    // The stream reads svg in place without a copy, so svg must outlive it; its size parameter is
    // an int, hence the check above.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return nullptr;
    SDL_Surface* surface = ImageLibrary::DecodeSvg(source, width);
    SDL_RWclose(source);
    return surface;
}

} // namespace

std::shared_ptr<Sprite> Sprite::FromBytes(std::string bytes, const std::string& name, std::string* error) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = name;
    if (LooksLikeSvg(bytes)) {
        // The size is read off the root element when it says it plainly; otherwise the picture is
        // rasterised once at its own size to learn it. Later rasters follow the screen.
        if (std::optional<std::pair<int, int>> size = SvgPixelSize(bytes)) {
            s->pixelWidth_ = static_cast<float>(size->first);
            s->pixelHeight_ = static_cast<float>(size->second);
        } else {
            // Width 0 asks for the picture's own size. This raster only supplies the dimensions
            // and is freed at once.
            SDL_Surface* natural = RasteriseSvg(bytes, 0);
            if (!natural) {
                if (error) *error = std::string("not a readable SVG: ") + IMG_GetError();
                return nullptr;
            }
            s->pixelWidth_ = static_cast<float>(natural->w);
            s->pixelHeight_ = static_cast<float>(natural->h);
            SDL_FreeSurface(natural);
        }
        s->vector_ = true;
        s->svg_ = std::move(bytes);
        return s;
    }
    SDL_Surface* loaded =
        ImageLibrary::Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true);
    if (!loaded) {
        if (error) *error = std::string("not a readable picture: ") + IMG_GetError();
        return nullptr;
    }
    s->bitmap_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s->bitmap_) {
        if (error) *error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    s->pixelWidth_ = static_cast<float>(s->bitmap_->w);
    s->pixelHeight_ = static_cast<float>(s->bitmap_->h);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, const std::string& name,
                                            float pixelsPerUnit, Vec2 pivot) {
    if (!surface) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = name;
    s->bitmap_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s->bitmap_) return nullptr;
    s->pixelWidth_ = static_cast<float>(surface->w);
    s->pixelHeight_ = static_cast<float>(surface->h);
    s->SetPixelsPerUnit(pixelsPerUnit);
    s->pivot_ = pivot;
    return s;
}

// Built on first use and shared by its callers, so changing its pivot or border would change it
// for every user. Four pixels at 4 pixels per unit make one world unit.
const std::shared_ptr<Sprite>& Sprite::White() {
    static const std::shared_ptr<Sprite> white = [] {
        SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(px, nullptr, 0xFFFFFFFFu);
        auto s = FromSurface(px, "White", 4.0f);
        SDL_FreeSurface(px);
        return s;
    }();
    return white;
}

Sprite::~Sprite() {
    if (bitmap_) SDL_FreeSurface(bitmap_);
}

// Parse errors and the checks below end as exceptions caught here, giving false. Fields handled
// before the failing one keep their new values, so a caller should drop the sprite on failure, as
// the loader does.
bool Sprite::ApplySettings(const std::string& json, std::string* error) {
    try {
        Json j = Json::parse(json);
        if (!j.is_object()) throw std::runtime_error("expected an object");
        for (auto& [key, v] : j.items()) {
            if (key == "pixelsPerUnit") {
                if (!v.is_number() || v.get<float>() <= 0)
                    throw std::runtime_error("pixelsPerUnit must be > 0");
                pixelsPerUnit_ = v.get<float>();
            } else if (key == "pivot") {
                if (!v.is_array() || v.size() != 2) throw std::runtime_error("pivot is [x, y], 0..1");
                pivot_ = {v[0].get<float>(), v[1].get<float>()};
            } else if (key == "border") {
                if (!v.is_array() || v.size() != 4)
                    throw std::runtime_error("border is [left, bottom, right, top] in pixels");
                border_ = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
            } else {
                throw std::runtime_error("unknown field \"" + key + "\" (pixelsPerUnit, pivot, border)");
            }
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

// Replaces the texture only once a new one exists, so on failure the former texture and its scale
// remain. It needs a vector sprite, since it works from svg_.
bool Sprite::Rasterise(float scale) {
    int w = std::clamp(static_cast<int>(std::lround(pixelWidth_ * scale)), 1, maxTextureSide);
    int h = static_cast<int>(std::lround(pixelHeight_ * scale));
    // Only the width is passed on, so a height over the limit is met by narrowing the width. A
    // 100x400 picture at scale 11.31 gives 1131x4524, and the width becomes 1131 * 4096 / 4524 =
    // 1024.
    if (h > maxTextureSide) w = std::max(1, static_cast<int>(w * static_cast<float>(maxTextureSide) / h));
    // A raster kept by an earlier run is a copy instead of a rasterisation; one that does not match the
    // source is replaced.
    if (!sourceHash_) sourceHash_ = RasterCache::SourceHash(svg_);
    // The hash is computed once, with 0 meaning not yet done. Name, hash and width together select
    // the stored raster.
    SDL_Surface* surface = RasterCache::Load(name_, sourceHash_, w);
    if (!surface) {
        surface = RasteriseSvg(svg_, w);
        if (!surface) {
            Log::Error("cannot rasterise sprite " + name_ + ": " + IMG_GetError());
            return false;
        }
        RasterCache::Store(name_, sourceHash_, w, surface);
    }
    auto texture = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) return false;
    texture_ = std::move(texture);
    // Taken from the width really obtained, because rounding and the side limit can make it differ
    // from the scale asked for.
    textureScale_ = static_cast<float>(texture_->width()) / pixelWidth_;
    ++uploads_;
    return true;
}

Texture* Sprite::TextureFor(float scale, bool exact) {
    if (!vector_) {
        // Bitmaps ignore scale and exact: one upload at source size serves until its device is
        // gone.
        if (!texture_ || !texture_->valid()) {
            texture_ = Texture::FromSurface(bitmap_);
            textureScale_ = 1.0f;
            ++uploads_;
        }
        return texture_.get();
    }
    // Written as a negated test so that NaN falls back to 1 as well as zero and negatives.
    if (!(scale > 0)) scale = 1.0f;
    // Without this cap a huge request would exceed the largest raster that can be made, and grow
    // would stay true on each call. A 512x256 picture is held to scale 8.
    scale = std::min(scale, maxTextureSide / std::max(pixelWidth_, pixelHeight_));
    int frame = Time::frameCount();
    if (frame != needFrame_) {
        // Rolls over on the first call in a new frame. If the sprite was not asked for in the
        // frame just before, the previous need becomes 0, which switches shrinking off for this
        // frame.
        needLastFrame_ = needFrame_ == frame - 1 ? needThisFrame_ : 0.0f;
        needThisFrame_ = 0;
        needFrame_ = frame;
    }
    needThisFrame_ = std::max(needThisFrame_, scale);
    bool stale = !texture_ || !texture_->valid();
    bool grow = scale > textureScale_ * 1.25f;
    // With a raster at scale 2, a previous frame that needed at most 0.9 marks it as too large,
    // while one that needed 1.2 does not.
    bool shrink = needLastFrame_ > 0 && needLastFrame_ < textureScale_ * 0.5f;
    if (stale || grow || shrink) {
        float want = std::max(scale, needLastFrame_);
        // Bucket rounds up to a quarter-octave step, so 0.9 becomes 1 and 1.1 becomes about 1.19.
        // The wanted scale also covers last frame's largest need, so a small draw that comes first
        // does not shrink the raster too far.
        Rasterise(exact ? want : Bucket(want));
    }
    return texture_ ? texture_.get() : nullptr;
}

} // namespace engine
