/*
 * Turns an item key into a picture in one pass: the key gives a path, the file is loaded into a
 * raw buffer, and the DDS reader decodes it from memory. The caller's image is assigned only after
 * decoding succeeds.
 */
#include "DataResLoader/GameTexture.h"

#include "DataResLoader/DDSHandler.h"
#include "DataResLoader/GameDataConfig.h"
#include "FileStore.h"
#include "SingletonT.h"
#include "config/GameConfig.h"
#include "config/PathConfig.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <climits>
#include <cstdint>
#include <memory>

namespace {

struct TextureFileBufferDeleter
{
    void operator()(char* p) const { FreeFileBuffer(p); }
};

bool decodeTexture(const char* data, std::uint32_t size, QImage& image, int side)
{
    // QByteArray counts in int here; a larger size would turn negative in the cast below.
    if (size > static_cast<std::uint32_t>(INT_MAX))
        return false;
    // The bytes are wrapped, not copied; the wrapper dies before the file buffer.
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<int>(size));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    // Declared after the device it points to, so it is destroyed first.
    DDSHandler handler;
    handler.setDevice(&device);
    if (!handler.canRead())
        return false;
    QImage decoded;
    if (!handler.read(&decoded))
        return false;
    // With side 32, a 128x64 texture becomes 32x32; zero or less keeps the decoded size.
    image = side > 0 ? decoded.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation) : decoded;
    return true;
}

} // namespace

bool loadGameTexture(const std::string& key, QImage& image, int size)
{
    // Folder and item path are joined as they are; the configuration owns both.
    const std::wstring path = SingletonT<config::PathConfig>::getInstance()->getGameTexturesFolder()
                              + config::GameConfig::getInstance().getInventoryPathByKey(key);
    char* data = nullptr;
    std::uint32_t length = 0;
    const bool loaded = LoadFile(path, FileKind::Texture, &data, &length);
    // Owns the buffer before the result is checked, so a failed decode frees it too.
    std::unique_ptr<char, TextureFileBufferDeleter> buffer(data);
    return loaded && decodeTexture(buffer.get(), length, image, size);
}

bool GameDataConfig::loadGameTexture(const std::string& key, QImage& image, int size)
{
    // Without the leading :: this would call itself endlessly.
    return ::loadGameTexture(key, image, size);
}
