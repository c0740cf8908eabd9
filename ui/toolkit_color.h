#pragma once

#include <QColor>

#include <cstdint>

// Toolkit colour numbers are 0x00BBGGRR: red sits in the low byte.
inline QColor ToolkitColor(uint32_t number)
{
    return QColor(static_cast<int>(number & 0xFFu),
                  static_cast<int>((number >> 8) & 0xFFu),
                  static_cast<int>((number >> 16) & 0xFFu));
}
