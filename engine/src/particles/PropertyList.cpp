/*
 * Turns property list XML into a map from key to typed value and answers lookups in it. parse
 * loads the text with pugixml, finds the top-level dict and pairs a key element with the element
 * that follows it, and readValue gives that element its kind. find searches the same map, so a
 * pointer it returned is void once parse runs again and clears the map.
 */
#include "particles/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

namespace {

PropertyList::Value readValue(const pugi::xml_node& node)
{
    PropertyList::Value value;
    std::string name = node.name();
    if (name == "real" || name == "integer") {
        // from_chars: the same reading whatever the process locale says about decimal points.
        std::string_view text = node.child_value();
        constexpr std::string_view blanks = " \t\r\n";
        std::size_t first = text.find_first_not_of(blanks), last = text.find_last_not_of(blanks);
        text = first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
        // from_chars reads a leading minus but refuses a plus, so "+5" is cut to "5" first.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use, so the end check makes "12px" a
        // BadNumber instead of 12. It also accepts "inf" and "nan", which isfinite turns away.
        bool whole = !text.empty() && status == std::errc() && end == text.data() + text.size();
        value.kind =
            whole && std::isfinite(number) ? PropertyList::Value::Kind::Number : PropertyList::Value::Kind::BadNumber;
        value.number = value.kind == PropertyList::Value::Kind::Number ? number : 0;
    } else if (name == "true" || name == "false") {
        value.kind = PropertyList::Value::Kind::Number;
        value.number = name == "true" ? 1 : 0;
    } else if (name == "string") {
        value.kind = PropertyList::Value::Kind::String;
        value.text = node.child_value();
    }
    return value;
}

}  // namespace

bool PropertyList::parse(const std::string& xml, std::string& error)
{
    // Cleared first, so a failed parse leaves an empty list and not the previous one.
    values_.clear();
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("not XML (") + result.description() + " at byte " + std::to_string(result.offset) + ")";
        return false;
    }
    pugi::xml_node root = document.document_element();
    pugi::xml_node dict;
    if (std::strcmp(root.name(), "plist") == 0)
        dict = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    else
        dict = root;
    if (!dict || std::strcmp(dict.name(), "dict") != 0) {
        error = "not a property list dictionary";
        return false;
    }
    // Keys and values alternate: <key>name</key><real>1</real> ...
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key directly followed by another key has no value and is skipped: in a, b, 2 the key b
        // gets 2 and a is absent.
        if (!value || std::strcmp(value.name(), "key") == 0) continue;
        // A repeated key keeps its last value.
        values_[key.child_value()] = readValue(value);
    }
    return true;
}

const PropertyList::Value* PropertyList::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
