#pragma once
// A 64-bit fingerprint of values fed one after another (FNV-1a over their
// bytes in little-endian order). Floats go in by their exact bit patterns, so
// two runs hash alike only when every value is the same to the last bit, on
// whatever CPU they ran; the byte order is fixed, so the fingerprint does not
// depend on the CPU's own.

#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

/// Fingerprint of a sequence of values; the order of the values counts.
class StateHash {
  public:
    /// Adds the 32 bits of a float as they are (0.0 and -0.0 differ, as do NaNs).
    void addFloat(float value);
    void addInt(int64_t value);
    void addBool(bool value);
    /// Adds the bytes of a text, preceded by its length.
    void addText(std::string_view text);
    /// The fingerprint of everything added so far.
    uint64_t value() const { return _value; }
    /// The fingerprint as sixteen lowercase hexadecimal digits.
    std::string hex() const;

  private:
    void addBytes(uint64_t bits, int count);

    static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    uint64_t _value = kOffsetBasis;
};

}  // namespace mv
