#pragma once
// A texture: its picture in memory, uploaded to the GPU the first time it is
// drawn (so content builds without a GL context, headless included).
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(std::string name, Bitmap image, bool smooth = true);
    // A picture painted the first time something reads or draws it: a run
    // without a screen never paints the interface's art.
    Texture(std::string name, std::function<Bitmap()> paint, bool smooth = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    const Bitmap& image() const;
    int width() const { return image().width(); }
    int height() const { return image().height(); }
    bool painted() const { return !paint_; }
    // Every pixel fully opaque (read from the picture once, again after SetImage).
    bool opaque() const;
    // Every pixel opaque white: sampling it anywhere gives exactly 1.
    bool solidWhite() const;
    // Replaces the picture (uploaded again at the next bind).
    void SetImage(Bitmap image);

    // Tiles beyond its edges instead of stretching them (for scrolling).
    void SetRepeat(bool on) {
        dirty_ = dirty_ || on != repeat_;
        repeat_ = on;
    }

    // GL texture name; uploads on first use. 0 without a context.
    unsigned Bind(int unit = 0) const;

private:
    std::string name_;
    mutable Bitmap image_;
    mutable std::function<Bitmap()> paint_;
    bool smooth_;
    bool repeat_ = false;
    mutable unsigned handle_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool dirty_ = true;
    mutable int opaque_ = -1;  // unknown until asked
    mutable int white_ = -1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
