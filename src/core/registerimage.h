#pragma once
// A byte image of the relay's registers: register r occupies bytes 2r (low half)
// and 2r + 1 (high half); 32-bit values take two registers, lowest byte first.
#include <array>
#include <cstddef>
#include <cstdint>

struct TRegisterImage {
    static constexpr std::size_t Size = 65536;
    std::array<uint8_t, Size> bytes{};

    uint8_t& operator[](std::size_t i) { return bytes[i]; }
    uint8_t operator[](std::size_t i) const { return bytes[i]; }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    void clear() { bytes.fill(0); }

    // Readers wrap at the end of the image rather than read past it.
    uint8_t u8(std::size_t off) const { return bytes[off % Size]; }
    uint16_t u16(std::size_t off) const {
        return uint16_t(bytes[off % Size] | (bytes[(off + 1) % Size] << 8));
    }
    uint32_t u32(std::size_t off) const {
        return uint32_t(u16(off)) | (uint32_t(u16(off + 2)) << 16);
    }
    bool bit(std::size_t off, int n) const { return (u16(off) >> n) & 1u; }

    void setU8(std::size_t off, uint8_t v) { bytes[off % Size] = v; }
    void setU16(std::size_t off, uint16_t v) {
        bytes[off % Size] = uint8_t(v);
        bytes[(off + 1) % Size] = uint8_t(v >> 8);
    }
    void setU32(std::size_t off, uint32_t v) {
        setU16(off, uint16_t(v));
        setU16(off + 2, uint16_t(v >> 16));
    }
    void setBit(std::size_t off, int n, bool on) {
        uint16_t w = u16(off);
        w = on ? uint16_t(w | (1u << n)) : uint16_t(w & ~(1u << n));
        setU16(off, w);
    }
};
