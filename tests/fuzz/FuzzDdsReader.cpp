// libFuzzer target: any bytes through the DDS reader, the way the texture loader hands them over.
#include "DataResLoader/DDSHandler.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

std::uint32_t word(const std::uint8_t* data, std::size_t at)
{
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16
           | std::uint32_t(data[at + 3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Sides within the reader's bound are accepted and filled even without pixel data; past a
    // few hundred thousand pixels that only slows the search. Sides beyond the bound still go
    // in: they must be refused before anything is allocated.
    if (size >= 20) {
        const std::uint64_t height = word(data, 12), width = word(data, 16);
        if (width <= DDSHandler::kMaxSide && height <= DDSHandler::kMaxSide && width * height * 12 > (1u << 18))
            return 0;
    }
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    DDSHandler handler;
    handler.setDevice(&device);
    if (handler.canRead()) {
        QImage image;
        if (handler.read(&image) && image.isNull())
            __builtin_trap(); // a successful read always gives an image
    }
    return 0;
}
