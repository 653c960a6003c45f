/*
 * Creates textures from files, images or a bare size, and holds their pixels in pending_ until a
 * renderer takes them. The factories give an empty Ref on failure. Those for files set fromFile_
 * before calling initWithImage(), which uses it to decide whether the pixels must be kept, and
 * reloadPixels() uses it to decide whether they can be read again.
 */
#include "engine/Texture2D.h"

#include <atomic>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
uint64_t nextTextureId = 1;
// Relaxed order is enough: the count stands alone and no other data is published through it.
std::atomic<long> liveTextures{0};
}  // namespace

Texture2D::Texture2D() : id_(nextTextureId++) { liveTextures.fetch_add(1, std::memory_order_relaxed); }

long Texture2D::liveCount() { return liveTextures.load(std::memory_order_relaxed); }

Texture2D::~Texture2D()
{
    liveTextures.fetch_sub(1, std::memory_order_relaxed);
    // Without a handle there is nothing on the device, and the Director is not touched.
    if (deviceHandle_) Director::instance().renderer().destroyTexture(*this);
}

Ref<Texture2D> Texture2D::createWithFile(const std::string& path, std::string* error)
{
    Image image;
    if (!image.loadFile(path)) {
        if (error) *error = image.error();
        return {};
    }
    image.premultiplyAlpha();
    return createWithDecodedFile(path, std::move(image));
}

// The pixels must already be multiplied by alpha. Doing it twice darkens them: 200 at half alpha
// becomes 100, then 50.
Ref<Texture2D> Texture2D::createWithDecodedFile(const std::string& path, Image premultiplied)
{
    Ref<Texture2D> texture(new Texture2D());
    texture->path_ = path;
    texture->fromFile_ = true;
    if (!texture->initWithImage(std::move(premultiplied), true)) return {};
    return texture;
}

// Holds only the path and size at first; reloadPixels() can fetch the pixels from the path.
Ref<Texture2D> Texture2D::createForFile(const std::string& path, int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0) return {};
    Ref<Texture2D> texture(new Texture2D());
    texture->path_ = path;
    texture->fromFile_ = true;
    texture->setPixelSize(pixelsWide, pixelsHigh);
    return texture;
}

Ref<Texture2D> Texture2D::createWithImage(Image image, const std::string& name)
{
    Ref<Texture2D> texture(new Texture2D());
    // Serves as a label only: fromFile_ is not set here, so the name is not opened as a file.
    texture->path_ = name;
    if (!texture->initWithImage(std::move(image))) return {};
    return texture;
}

Ref<Texture2D> Texture2D::createWithPremultipliedImage(Image premultiplied)
{
    Ref<Texture2D> texture(new Texture2D());
    if (!texture->initWithImage(std::move(premultiplied), true)) return {};
    return texture;
}

// Has no pixels to restore, so reloadPixels() returns false for it.
Ref<Texture2D> Texture2D::createBlank(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0) return {};
    Ref<Texture2D> texture(new Texture2D());
    texture->setPixelSize(pixelsWide, pixelsHigh);
    return texture;
}

void Texture2D::setPixelSize(int pixelsWide, int pixelsHigh)
{
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    float factor = Director::instance().contentScaleFactor();
    if (factor <= 0) factor = 1;
    // With a factor of 2, 512 pixels become 256 points.
    contentSize_ = Size(pixelsWide_ / factor, pixelsHigh_ / factor);
}

bool Texture2D::initWithImage(Image image, bool premultiplied)
{
    if (image.empty()) return false;
    setPixelSize(image.width(), image.height());
    if (!premultiplied) image.premultiplyAlpha();
    // A picture file can be read again whenever a renderer uploads it, so a renderer that
    // never uploads (headless) keeps none of its pixels; made pixels (text, generated
    // pictures) are kept until a renderer takes them, whichever renderer comes later.
    if (!fromFile_ || Director::instance().renderer().drawsPixels()) pending_ = std::move(image);
    return true;
}

// True when pending_ holds pixels ready for upload.
bool Texture2D::reloadPixels()
{
    // The old handle is forgotten without a destroyTexture() call.
    setDeviceHandle(0);
    // Made pixels cannot be read again, so they must still be pending; a file's pixels that are
    // still pending need no second read.
    if (!fromFile_ || !pending_.empty()) return !pending_.empty();
    Image image;
    if (!image.loadFile(path_)) return false;
    image.premultiplyAlpha();
    pending_ = std::move(image);
    return true;
}

}  // namespace engine
