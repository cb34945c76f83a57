#pragma once
// Text across JNI as real UTF-8. Java strings are UTF-16; JNI's "UTF" calls speak
// modified UTF-8, which writes a character outside the Basic Multilingual Plane as
// two three-byte surrogates, so a folder named with an emoji would not be found.

#include <jni.h>

#include <string>
#include <string_view>

namespace mv::jni {

/// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
/// UTF-16 of UTF-8 text; each malformed byte becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

/// The UTF-8 text of a Java string; empty for null (or when the VM is out of memory).
std::string toUtf8(JNIEnv* env, jstring text);
/// A new local reference to the Java string of UTF-8 `text`; null when the VM is out
/// of memory (the exception is cleared).
jstring toJava(JNIEnv* env, std::string_view text);

}  // namespace mv::jni
