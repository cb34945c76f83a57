/*
 * Converts text between Java's UTF-16 and standard UTF-8 by passing through whole code points.
 * Each direction decodes one character, replaces what is malformed and encodes the result, so bad
 * input never makes a conversion fail. The two JNI functions copy the raw UTF-16 units across and
 * leave the conversion to the pure string functions, which need no VM.
 */
#include "jni/JavaString.h"

#include <vector>

namespace mv::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The thresholds pick the shortest form, and each byte after the lead carries six bits. U+1F600
// takes the last branch and becomes F0 9F 98 80.
void appendUtf8(std::string& out, char32_t code) {
    auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // The remaining 20 bits are split into two halves of ten. U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Decodes one character at `at`, moving past it; U+FFFD (one byte used) when malformed.
char32_t decodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // This also guards the reads below: a sequence cut off by the end of the text is rejected
    // before its missing bytes are touched.
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    // Both tables are indexed by sequence length; entry 0 is a filler, since length 0 has already
    // returned.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = lead & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then "A".
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes
    // to 0, below the 0x80 that two bytes must reach, and yields two U+FFFD, one for each byte.
    if (code < kSmallest[length] || code > 0x10FFFF || surrogate) {
        ++at;
        return kReplacement;
    }
    at += static_cast<size_t>(length);
    return code;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t code =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, code);
            // The low surrogate was used up with the high one; without this step it would be
            // written again as U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // One unit per byte is enough: even a four-byte character needs just two units.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        appendUtf16(out, decodeUtf8(text, at));
    }
    return out;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    // A pending exception would make most later JNI calls illegal, so it is cleared and the text
    // given up.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(units);
}

jstring toJava(JNIEnv* env, std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so embedded null characters do not end the string.
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (made == nullptr && env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    return made;
}

}  // namespace mv::jni
