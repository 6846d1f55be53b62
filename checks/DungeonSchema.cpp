/*
 * Turns the table of key rules into JSON Schema text. The root is the schema of the "document"
 * element, and the other elements go under "$defs", where keys that hold elements point by "$ref".
 * One pass over an element's rules gives both its properties and its list of required keys, so a
 * changed rule reaches the schema without an edit here.
 */
#include "checks/DungeonSchema.h"

#include "checks/MessageFont.h"
#include "checks/StrictDocumentCheck.h"

#include <json/json.h>

#include <utility>

namespace {

// The limit the checker holds a message to.
constexpr int messageColumns = 42;

// The element a key's value is, for the keys whose value is an element or a list of them.
const char* elementOfKey(const std::string& element, const std::string& key) {
    static const std::pair<const char*, const char*> parts[] = {
        {"rooms", "room"}, {"objects", "object"}, {"links", "link"}, {"enemies", "enemy"}};
    for (const auto& [name, part] : parts)
        if (key == name)
            return part;
    // These two names count only inside their own element: "object" in an enemy leads to
    // "#/$defs/drop", not to the object schema.
    if (element == "link" && key == "target")
        return "target";
    if (element == "enemy" && key == "object")
        return "drop";
    return nullptr;
}

// What the manual says of the key: its values, and what an absent one reads as.
std::string describe(const KeyRule& rule) {
    return std::string(rule.range) + "; " +
           (rule.absent ? std::string("absent: ") + rule.absent
                        : std::string("required (absent, the game reads 0)"));
}

Json::Value keySchema(const std::string& element, const KeyRule& rule) {
    Json::Value key(Json::objectValue);
    const std::string type = rule.type;
    const char* part = elementOfKey(element, rule.name);
    if (type == "number") {
        key["type"] = "integer";
        // A rule whose low is above its high sets no bounds; the key then gets only its type.
        if (rule.low <= rule.high) {
            key["minimum"] = rule.low;
            key["maximum"] = rule.high;
        }
    } else if (type == "string") {
        key["type"] = "string";
        key["maxLength"] = messageColumns;
        // A schema pattern matches anywhere in a string, so without ^ and $ one good character
        // would let the whole message pass.
        key["pattern"] = "^[" + messageFontPattern() + "]*$";
    } else if (type == "array") {
        key["type"] = "array";
        if (part)
            key["items"]["$ref"] = std::string("#/$defs/") + part;
        else
            key["items"]["type"] = "integer"; // the cells of "data"
        // For a list, low and high bound the number of items, not their values.
        if (rule.low <= rule.high) {
            key["minItems"] = rule.low;
            key["maxItems"] = rule.high;
        }
    } else if (part) {
        key["$ref"] = std::string("#/$defs/") + part;
    }
    key["description"] = describe(rule);
    return key;
}

// The element must be one the rule table knows, as the result of the lookup is dereferenced
// unchecked.
Json::Value elementSchema(const std::string& element) {
    Json::Value schema(Json::objectValue);
    schema["type"] = "object";
    schema["additionalProperties"] = false;
    schema["properties"] = Json::Value(Json::objectValue);
    Json::Value required(Json::arrayValue);
    for (const KeyRule& rule : *keyRulesOf(element)) {
        schema["properties"][rule.name] = keySchema(element, rule);
        if (!rule.absent)
            required.append(rule.name);
    }
    if (!required.empty())
        schema["required"] = required;
    return schema;
}

} // namespace

std::string dungeonSchema() {
    Json::Value schema = elementSchema("document");
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["title"] = "Valdrune dungeon";
    schema["description"] =
        "The rooms of a dungeon, as valdrune-check reads them (see valdrune-dungeon(5)); the "
        "checker also allows comments, which the editor's JSON-with-comments mode accepts";
    // Must name every part elementOfKey can return, or a "$ref" would point at nothing.
    for (const char* element : {"room", "object", "link", "target", "enemy", "drop"})
        schema["$defs"][element] = elementSchema(element);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    return Json::writeString(builder, schema) + "\n";
}
