/*
 * Turns pictures painted by code, and pixels that run-time pictures carry themselves, into OpenGL
 * textures and hands out their ids. Painted art follows one path: the id is cut to a short key,
 * the key is looked up in a cache, and on a miss the art is made, uploaded and stored. sprite() is
 * the switch that decides which kind of picture it was given, and stretchEnds() reads the same
 * cache of stretchable art. Run-time pictures are cached by object address instead, with a weak
 * pointer that tells when the entry is stale. Uploads and deletions, the destructor's included,
 * need a current GL context.
 */
#include "desktop/GlTextures.h"

#include <algorithm>

#include "common/Utils.h"
#include "desktop/IconArt.h"
#include "desktop/GlObjects.h"
#include "desktop/SkyboxArt.h"
#include "engine/PlatformServices.h"

namespace orbavel::desktop {

namespace {

constexpr int SKY_FACE_SIZE = 512;
constexpr int ICON_SIZE = 128;
constexpr int SKY_VIEW_SIZE = 192;
constexpr std::string_view MENU_PICTURES = "ImagesDynamic/";
constexpr std::string_view UI_ICONS = "UiIcons/";

// Gives the text after the last slash, or the whole path when there is none: "a/b/PLANET_3"
// becomes "PLANET_3". The result points into the caller's text, so callers copy it into a
// std::string before using it as a key.
std::string_view lastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Leaves the new texture bound to the active unit and the unpack alignment at 1. The mipmaps are
// built after the pixels are in place, because the minifying filter below reads them.
GLuint uploadPicture(const RgbaImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coordinates past the left or right edge wrap round to the other side, while those past the
    // top or bottom hold the edge row.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint uploadSky(const std::array<RgbImage, 6>& faces) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, id);
    // RGB rows take three bytes a pixel, so their length need not be a multiple of four. A face 5
    // pixels wide has rows of 15 bytes, which the default alignment of 4 would step through as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The six cube targets have consecutive values, so the array must be ordered +X, -X, +Y, -Y,
    // +Z, -Z.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGB8, faces[face].width, faces[face].height, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, faces[face].pixels.data());
    // No mipmaps are made here, so this filter must be set: GL's default expects them and would
    // leave the cube map incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return id;
}

// Starts with every byte at 255 and copies only the colours over it. Two pixels take 6 bytes in
// and 8 out: colours land at 0-2 and 4-6, and bytes 3 and 7 stay 255 as alpha.
RgbaImage opaque(const RgbImage& image) {
    RgbaImage out{image.width, image.height, std::vector<std::uint8_t>(image.pixels.size() / 3 * 4, 255)};
    for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 3, j += 4)
        std::copy_n(&image.pixels[i], 3, &out.pixels[j]);
    return out;
}

// A menu picture: a look as a small body, or a skybox as the view ahead under that sky.
std::optional<RgbaImage> menuPicture(std::string_view key) {
    if (auto icon = makeLookIcon(key, ICON_SIZE)) return icon;
    if (isSkyboxId(key)) return opaque(makeSkyboxView(key, SKY_VIEW_SIZE));
    return std::nullopt;
}

}  // namespace

// Ids of 0, stored for names without art, may be passed too, since glDeleteTextures ignores them.
GlTextures::~GlTextures() {
    for (auto& [name, id] : pictures) glDeleteTextures(1, &id);
    for (auto& [name, id] : skies) glDeleteTextures(1, &id);
    for (auto& [name, id] : icons) glDeleteTextures(1, &id);
    for (auto& [name, picture] : stretchedPictures) glDeleteTextures(1, &picture.id);
    for (auto& [texture, upload] : uploads) glDeleteTextures(1, &upload.id);
}

// Carried pixels win over the id. After that the order is interface icon, stretchable art, surface
// picture, and last the menu picture. A null sprite gives 0.
GLuint GlTextures::sprite(const Sprite& sprite) {
    if (!sprite) return 0;
    if (!sprite->rgba.empty()) {
        auto found = uploads.find(sprite.get());
        if (found != uploads.end() && !found->second.texture.expired()) return found->second.id;
        // The entry belongs to an earlier picture that had this address, so its texture is deleted
        // before the new one is uploaded under the same key.
        if (found != uploads.end()) {
            glDeleteTextures(1, &found->second.id);
            uploads.erase(found);
        }
        // The upload reads width * height * 4 bytes, so a shorter buffer must not reach it: 10 by
        // 10 pixels need 400 bytes. Nothing is cached for a refusal, so the next call checks
        // again.
        if (sprite->rgba.size() < static_cast<std::size_t>(sprite->width) * sprite->height * 4 || sprite->width <= 0) return 0;
        const GLuint id = uploadPicture(RgbaImage{sprite->width, sprite->height, sprite->rgba});
        uploads.emplace(sprite.get(), Uploaded{sprite, id});
        return id;
    }
    if (sprite->id.starts_with(UI_ICONS)) return uiIcon(sprite->id.substr(UI_ICONS.size()));
    if (const Stretched* art = stretched(sprite->id)) return art->id;
    if (sprite->id.find(MENU_PICTURES) == std::string::npos) return picture(sprite->id);
    const std::string key(lastSegment(sprite->id));
    if (auto found = icons.find(key); found != icons.end()) return found->second;
    GLuint id = 0;
    if (auto art = menuPicture(key)) id = uploadPicture(*art);
    else Utils::debugLog("DESKTOP: no menu picture for " + key);
    // The id is stored even when it is 0, so a missing picture is searched for and logged once,
    // not at each draw.
    icons.emplace(key, id);
    return id;
}

std::optional<StretchEnds> GlTextures::stretchEnds(const Sprite& sprite) {
    if (!sprite || !sprite->rgba.empty()) return std::nullopt;
    const Stretched* art = stretched(sprite->id);
    return art != nullptr ? std::optional(art->ends) : std::nullopt;
}

// The returned pointer stays good while more art is added, because an unordered_map does not move
// its elements when it grows.
const GlTextures::Stretched* GlTextures::stretched(std::string_view pictureId) {
    const std::string key(lastSegment(pictureId));
    if (auto found = stretchedPictures.find(key); found != stretchedPictures.end()) return &found->second;
    auto art = makeStretchPicture(key);
    if (!art) return nullptr;
    return &stretchedPictures.emplace(key, Stretched{uploadPicture(art->image), art->ends}).first->second;
}

void GlTextures::releaseUnusedSprites() {
    for (auto it = uploads.begin(); it != uploads.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = uploads.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GlTextures::uiIcon(const std::string& name) {
    // The prefix stays in the key because menu pictures share this map. Their keys hold no slash,
    // so the two kinds cannot collide.
    const std::string key = std::string(UI_ICONS) + name;
    if (auto found = icons.find(key); found != icons.end()) return found->second;
    GLuint id = 0;
    if (auto art = makeUiIcon(name)) id = uploadPicture(*art);
    else Utils::debugLog("DESKTOP: no interface icon " + name);
    icons.emplace(key, id);
    return id;
}

GLuint GlTextures::picture(std::string_view pictureId) {
    const std::string key(lastSegment(pictureId));
    if (auto found = pictures.find(key); found != pictures.end()) return found->second;
    GLuint id = 0;
    if (auto art = makeSurfaceArt(key)) id = uploadPicture(*art);
    else Utils::debugLog("DESKTOP: no picture for " + key);
    pictures.emplace(key, id);
    return id;
}

GLuint GlTextures::sky(std::string_view skyboxId) {
    const std::string key(lastSegment(skyboxId));
    if (auto found = skies.find(key); found != skies.end()) return found->second;
    const GLuint id = uploadSky(makeSkyboxFaces(key, SKY_FACE_SIZE));
    skies.emplace(key, id);
    return id;
}

GLuint GlTextures::uploadCoverage(int width, int height, const unsigned char* pixels) {
    return makeTexture2D(GL_R8, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace orbavel::desktop
