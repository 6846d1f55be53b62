#pragma once

#include <string>

class BMPText;

namespace support {

// The characters a text was made of, read back from its quads ('?' for a cell outside the
// charset); empty for no text.
std::string textOf(const BMPText& text);
std::string textOf(const BMPText* text);

} // namespace support
