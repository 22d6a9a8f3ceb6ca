#pragma once
// GPU copies of the procedural pictures and skies, made on first use and kept for the window's
// life. A look or sky without art yields 0 (drawn without a picture) and one log line.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/ArrowArt.h"
#include "desktop/SurfaceArt.h"
#include "engine/Texture.h"

namespace orbavel::desktop {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // `pictureId` may be a resource path; its last segment names the look ("…/Images/texture_premium_3").
    GLuint picture(std::string_view pictureId);
    GLuint uiIcon(const std::string& name);  // UiKit's own icons, painted once
    GLuint sky(std::string_view skyboxId);
    // A UI picture: its own pixels when it carries them (a saved system's screenshot), else the
    // art its id names; menu pictures of looks ("…/ImagesDynamic/PLANET_3") are drawn as small bodies.
    GLuint sprite(const Sprite& sprite);
    // For a picture whose ends keep their shape when it is drawn longer (the launch arrow), those ends.
    std::optional<StretchEnds> stretchEnds(const Sprite& sprite);
    // Frees the GPU copies of run-time pictures nobody holds any more; once per frame.
    void releaseUnusedSprites();
    // A single-channel texture (glyph coverage); replaced textures are the caller's to delete.
    static GLuint uploadCoverage(int width, int height, const unsigned char* pixels);

private:
    struct Stretched {
        GLuint id;
        StretchEnds ends;
    };
    const Stretched* stretched(std::string_view pictureId);  // painted on first use; null: not one

    std::unordered_map<std::string, GLuint> pictures;
    std::unordered_map<std::string, Stretched> stretchedPictures;
    std::unordered_map<std::string, GLuint> skies;
    std::unordered_map<std::string, GLuint> icons;
    struct Uploaded {
        std::weak_ptr<const Texture> texture;  // expired: the picture is gone, its address may be reused
        GLuint id;
    };
    std::unordered_map<const Texture*, Uploaded> uploads;
};

}  // namespace orbavel::desktop
