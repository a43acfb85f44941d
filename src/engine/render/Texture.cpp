/*
 * Keeps a picture in memory and hands it to GL only when it is bound while a context is current.
 * GpuContext's Begin and End each raise a generation number, and a texture compares it with the
 * one its handle was made in, so a handle from an earlier context is neither drawn with nor
 * deleted. Painting, uploading and the pixel tests wait until they are first needed.
 */
#include "engine/render/Texture.h"

#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {
bool g_current = false;
uint32_t g_generation = 1;
}  // namespace

bool GpuContext::current() { return g_current; }
uint32_t GpuContext::generation() { return g_generation; }
void GpuContext::Begin() {
    g_current = true;
    ++g_generation;
}
void GpuContext::End() {
    g_current = false;
    ++g_generation;
}

Texture::Texture(std::string name, Bitmap image, bool smooth)
    : name_(std::move(name)), image_(std::move(image)), smooth_(smooth) {}

Texture::Texture(std::string name, std::function<Bitmap()> paint, bool smooth)
    : name_(std::move(name)), paint_(std::move(paint)), smooth_(smooth) {}

const Bitmap& Texture::image() const {
    if (paint_) {
        // The painter is taken out and cleared before it runs, so it runs once, and a call back
        // into image() meanwhile gets the bitmap as it stands.
        auto paint = std::move(paint_);
        paint_ = nullptr;
        image_ = paint();
    }
    return image_;
}

Texture::~Texture() {
    // GL names can repeat between contexts, so deleting an old one could destroy another texture.
    if (handle_ && GpuContext::current() && generation_ == GpuContext::generation()) glDeleteTextures(1, &handle_);
}

void Texture::SetImage(Bitmap image) {
    // A painter that has not run yet must go, or the next image() would paint over the new
    // picture.
    paint_ = nullptr;
    image_ = std::move(image);
    dirty_ = true;
    opaque_ = -1;
    white_ = -1;
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        const Bitmap& img = image();
        bool all = !img.empty();
        // Alpha is each fourth byte from index 3; an empty picture counts as not opaque.
        for (size_t i = 3; all && i < img.data().size(); i += 4) all = img.data()[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

bool Texture::solidWhite() const {
    if (white_ < 0) {
        const Bitmap& img = image();
        bool all = !img.empty();
        for (size_t i = 0; all && i < img.data().size(); ++i) all = img.data()[i] == 255;
        white_ = all ? 1 : 0;
    }
    return white_ == 1;
}

unsigned Texture::Bind(int unit) const {
    if (!GpuContext::current()) return 0;
    // generation_ starts at 0 and the counter at 1, so the first bind comes through here too.
    if (generation_ != GpuContext::generation()) {
        handle_ = 0;
        generation_ = GpuContext::generation();
        dirty_ = true;
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!handle_) glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (dirty_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image().width(), image().height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image().data().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (smooth_) glGenerateMipmap(GL_TEXTURE_2D);
        dirty_ = false;
    }
    return handle_;
}

}  // namespace engine
