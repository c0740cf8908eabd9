/*
 * Converts text between Windows-1252 bytes and QString. Each direction tries Qt's own codec first
 * and redoes the whole input with the table below if that codec is unavailable or reports an
 * error. The table path cannot fail: every byte decodes to one UTF-16 unit, and every unit encodes
 * to one byte.
 */
#include "ui/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

// Bytes 0x80-0x9F, where Windows-1252 departs from Latin-1; 0 marks the five
// unassigned codes, which map to the C1 control of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t DecodeByte(unsigned char b)
{
    // The range test must come first, as it keeps the index within 0-31. Byte 0x80 gives U+20AC,
    // while 0x81 finds 0 and falls through to U+0081.
    if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
        return kHighControls[b - 0x80];
    return b;
}

// Used when the Qt build has no codec for Windows-1252 (no ICU).
QString DecodeByTable(std::string_view bytes)
{
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i)
        out[static_cast<qsizetype>(i)] = QChar(DecodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string EncodeByTable(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Works per UTF-16 unit, so a character outside the BMP, stored as a surrogate pair, becomes
    // two question marks.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                // The second test reverses the unassigned codes: U+0081 matches at i = 1 and gives
                // byte 0x81. U+0080 matches nothing, since slot 0 holds U+20AC, and stays '?'.
                if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i)) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

} // namespace

QString FromWindows1252(std::string_view bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return DecodeByTable(bytes);
    QString out = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return decoder.hasError() ? DecodeByTable(bytes) : out;
}

std::string ToWindows1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return EncodeByTable(text);
    const QByteArray bytes = encoder.encode(text);
    // Any partial codec output is dropped here, so unmappable characters come out as the table's
    // '?'.
    if (encoder.hasError())
        return EncodeByTable(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
