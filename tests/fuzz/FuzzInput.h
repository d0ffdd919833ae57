#pragma once
// Reads a fuzz target's input as a stream of small decisions. Every read takes bytes from the
// front; once the input is used up every read gives zeros, so any byte string decodes to
// something valid and short inputs decode to the simplest cases.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace trelvix::fuzz {

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool Empty() const { return FPos >= FSize; }

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    bool Bool() { return Byte() & 1; }

    std::uint32_t UInt32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return v;
    }

    // A value in [lo, hi], from one byte when the range fits in one, else from four.
    std::int64_t Range(std::int64_t lo, std::int64_t hi)
    {
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        const std::uint64_t raw = span <= 256 ? Byte() : UInt32();
        return lo + static_cast<std::int64_t>(raw % span);
    }

    // Any 32-bit value, but mostly the ones where arithmetic goes wrong: near 0, near the
    // limits, powers of two, and small numbers.
    std::int32_t Interesting32()
    {
        switch (Byte() % 8) {
        case 0: return INT32_MIN + static_cast<std::int32_t>(Byte() % 4);
        case 1: return INT32_MAX - static_cast<std::int32_t>(Byte() % 4);
        case 2: {
            const std::int32_t power = static_cast<std::int32_t>(1u << (Byte() % 31));
            return Bool() ? -power : power;
        }
        case 3: return static_cast<std::int32_t>(UInt32());
        case 4: return static_cast<std::int32_t>(Range(-1000, 1000));
        default: return static_cast<std::int32_t>(Byte()) - 16;
        }
    }

    // Up to `limit` bytes as a string: a length byte, then the characters.
    std::string Text(std::size_t limit)
    {
        const std::size_t length = Byte() % (limit + 1);
        std::string text;
        for (std::size_t i = 0; i < length && !Empty(); ++i)
            text += static_cast<char>(Byte());
        return text;
    }

    // Everything not read yet.
    std::string Rest()
    {
        std::string rest(reinterpret_cast<const char*>(FData) + FPos, FSize - FPos);
        FPos = FSize;
        return rest;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

} // namespace trelvix::fuzz
