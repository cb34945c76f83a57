#pragma once
// A loosely typed value as tile maps store their properties, and a map of them.

#include <cstdlib>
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
    /// The number the text starts with, fraction cut off; 0 when there is none.
    int asInt() const { return static_cast<int>(std::strtod(_text.c_str(), nullptr)); }
    /// The number the text starts with; 0 when there is none.
    float asFloat() const { return std::strtof(_text.c_str(), nullptr); }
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
