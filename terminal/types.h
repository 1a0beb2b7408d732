#pragma once

#include <cstdint>

// The integer widths the framework's interfaces are written in: commands, flags, key codes and help
// contexts are 16-bit words; characters on the screen and colour attributes are bytes.
using ushort = std::uint16_t;
using uchar = std::uint8_t;
