#pragma once

#include <map>
#include <string>

namespace engine {

/// The top-level dictionary of an XML property list, flattened to key -> value. Nested
/// dictionaries, arrays, data and dates are kept only as "other".
class PropertyList {
public:
    struct Value {
        enum class Kind { Number, String, Other, BadNumber };
        Kind kind = Kind::Other;
        double number = 0;  ///< for Number; booleans read as 1 and 0
        std::string text;   ///< for String
    };

    /// Reads `xml`; false, with `error` saying why, when it is not XML or its root is not a
    /// dictionary.
    [[nodiscard]] bool parse(const std::string& xml, std::string& error);
    /// The value of `key`, or null when the dictionary has none.
    const Value* find(const std::string& key) const;

private:
    std::map<std::string, Value> values_;
};

}  // namespace engine
