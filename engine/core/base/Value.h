#pragma once
// A loosely typed value as tile maps store their properties, and a map of them.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace mv {

/// A property value kept as text, read as the type the caller asks for.
/// An empty value reads as false, 0 and "".
class Value {
  public:
    Value() = default;
    explicit Value(std::string text) : _text(std::move(text)) {}

    /// True when no text is held.
    bool isNull() const { return _text.empty(); }
    /// The text itself.
    const std::string& asString() const { return _text; }
    /// "true" (any case) or a non-zero number read as true; anything else false.
    bool asBool() const {
        if (_text.empty())
            return false;
        if (_text == "true" || _text == "TRUE" || _text == "True")
            return true;
        if (_text == "false" || _text == "FALSE" || _text == "False")
            return false;
        return std::strtod(_text.c_str(), nullptr) != 0.0;
    }
    /// The number the text starts with, fraction cut off; 0 when there is none
    /// or it is not a number, the nearest int when it lies beyond their range.
    int asInt() const {
        const double v = std::strtod(_text.c_str(), nullptr);
        if (std::isnan(v))
            return 0;
        // Converting a double outside the int range is undefined: clamp first.
        if (v <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        if (v >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    }
    /// The number the text starts with; 0 when there is none or it is not a
    /// number, the largest finite float of its sign when it lies beyond them.
    float asFloat() const {
        const double v = std::strtod(_text.c_str(), nullptr);
        if (std::isnan(v))
            return 0.0f;
        const double limit = std::numeric_limits<float>::max();
        return static_cast<float>(v < -limit ? -limit : (v > limit ? limit : v));
    }
    bool operator==(const Value&) const = default;

  private:
    std::string _text;
};

/// Properties by name; a missing name reads through `get` as an empty value.
class ValueMap : public std::map<std::string, Value> {
  public:
    using std::map<std::string, Value>::map;
    /// The value of `key`, or an empty value when it is absent.
    const Value& get(const std::string& key) const {
        static const Value empty;
        auto it = find(key);
        return it == end() ? empty : it->second;
    }
};

}  // namespace mv
