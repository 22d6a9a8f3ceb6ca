#pragma once
// The pictures of every body look in one GPU texture array, so all bodies draw in one call
// whatever their looks. Layer k holds the picture the frame's picture table names at k; layers
// are painted when first asked for and kept for the window's life. Needs a current GL context.
#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace orbavel::desktop {

class LookPictures {
public:
    static constexpr int WIDTH = 512;   // equirectangular: twice as wide as high
    static constexpr int HEIGHT = 256;

    LookPictures() = default;
    ~LookPictures();
    LookPictures(const LookPictures&) = delete;
    LookPictures& operator=(const LookPictures&) = delete;

    // Paints the layers not painted yet; a look without art stays white (the colour alone shows).
    void update(const std::vector<std::string>& pictures);
    GLuint texture() const { return id; }

private:
    void grow(int layers);

    GLuint id = 0;
    int capacity = 0;                    // layers allocated
    std::vector<std::string> painted;    // look of each painted layer
};

}  // namespace orbavel::desktop
