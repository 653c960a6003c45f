#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Object.h"

namespace engine {

/// A picture the renderer can draw. Its size in points is its size in pixels divided by the
/// content scale factor in force when it was made. Colours are premultiplied by alpha.
class Texture2D : public Object {
public:
    ~Texture2D() override;
    /// Textures alive in the process (leak and soak checks).
    static long liveCount();
    /// Loads the picture at full path `path`; empty Ref if missing or undecodable, with the
    /// reason in `error` when it is given.
    static Ref<Texture2D> createWithFile(const std::string& path, std::string* error = nullptr);
    /// The picture of file `path` decoded elsewhere (a worker thread), its colours already
    /// premultiplied by alpha; empty Ref if `premultiplied` is empty.
    static Ref<Texture2D> createWithDecodedFile(const std::string& path, Image premultiplied);
    /// The picture of file `path`, `pixelsWide` x `pixelsHigh`, whose pixels went to the GPU
    /// elsewhere (the renderer is given its handle) or are read again from the file when it is
    /// uploaded. Empty Ref below one pixel a side.
    static Ref<Texture2D> createForFile(const std::string& path, int pixelsWide, int pixelsHigh);
    /// Takes decoded pixels (premultiplied here).
    static Ref<Texture2D> createWithImage(Image image, const std::string& name = {});
    /// Takes pixels whose colours are premultiplied by alpha already (generated ones).
    static Ref<Texture2D> createWithPremultipliedImage(Image premultiplied);
    /// A texture of `pixelsWide` x `pixelsHigh` without pixels of its own, for a render target:
    /// the renderer makes it transparent on the GPU. No pixels are made or premultiplied here
    /// (a full-screen target's would take milliseconds). Empty Ref below one pixel a side.
    static Ref<Texture2D> createBlank(int pixelsWide, int pixelsHigh);

    int pixelsWide() const { return pixelsWide_; }
    int pixelsHigh() const { return pixelsHigh_; }
    Size contentSize() const { return contentSize_; }
    /// The file the texture came from, empty for generated textures.
    const std::string& path() const { return path_; }
    /// The picture name the texture cache was first asked for (relative to the resource folder,
    /// as the game names its pictures); the path for textures made outside the cache.
    const std::string& file() const { return file_.empty() ? path_ : file_; }
    void setFile(const std::string& file) { file_ = file; }
    /// True when made from a picture file, which can be read again after a context loss;
    /// generated textures (text, render targets) keep their pixels instead.
    bool isFromFile() const { return fromFile_; }
    bool hasPremultipliedAlpha() const { return true; }

    /// Pixels not yet uploaded; the backend takes them on upload.
    Image& pendingPixels() { return pending_; }
    /// Backend handle (a GL texture name); 0 when not on the GPU.
    uint32_t deviceHandle() const { return deviceHandle_; }
    /// Also marks every row as on the GPU (none for 0).
    void setDeviceHandle(uint32_t handle)
    {
        deviceHandle_ = handle;
        uploadedRows_ = handle ? pixelsHigh_ : 0;
    }
    /// Rows of the picture, from the top, that the backend has given the GPU so far (a large
    /// picture goes up over several frames).
    int uploadedRows() const { return uploadedRows_; }
    void setUploadedRows(int rows) { uploadedRows_ = rows; }
    /// On the GPU whole, ready to draw.
    bool isUploaded() const { return deviceHandle_ != 0 && uploadedRows_ >= pixelsHigh_; }
    /// Re-reads the file for a new GPU copy after the device lost it.
    bool reloadPixels();
    /// Serial number that identifies the texture in batches.
    uint64_t id() const { return id_; }

private:
    Texture2D();
    bool initWithImage(Image image, bool premultiplied = false);
    /// The size in pixels, and the content size it makes at the director's scale.
    void setPixelSize(int pixelsWide, int pixelsHigh);

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    std::string path_;
    std::string file_;
    Image pending_;
    uint32_t deviceHandle_ = 0;
    int uploadedRows_ = 0;
    uint64_t id_ = 0;
    bool fromFile_ = false;
};

}  // namespace engine
