#pragma once
// Item pictures from the game's texture folder: the DDS file of an item key, decoded into an image.
#include <string>

class QImage;

// Decodes the item's texture into image and, when size > 0, stretches it to size x size without
// smoothing. False (image untouched) when the file cannot be read or is not a DDS texture the
// reader accepts. GUI thread; keeps no state.
bool loadGameTexture(const std::string& key, QImage& image, int size);
