#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace soundgen {

struct Range {
    double min;
    double max;
};

// Reads the fields of one JSON object of a recipe, checking type and range, and
// throws a RecipeError naming the file and the field's full path on the first
// fault. finish() rejects fields that nothing read, so a misspelt field is an
// error rather than a silently ignored default.
class ObjectReader {
public:
    // Throws unless `value` is an object. `path` is "" for the document itself.
    ObjectReader(const nlohmann::json& value, std::string file, std::string path);

    bool has(const std::string& key) const;

    double number(const std::string& key, Range range);
    double number(const std::string& key, double fallback, Range range);
    std::int64_t integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                         std::int64_t max);
    bool boolean(const std::string& key, bool fallback);
    std::string text(const std::string& key);
    std::optional<std::string> optionalText(const std::string& key);
    // A fixed-size array of numbers, each checked against its own range.
    std::optional<std::vector<double>> numbers(const std::string& key,
                                               const std::vector<Range>& ranges,
                                               const std::string& meaning);
    std::optional<ObjectReader> object(const std::string& key);
    // A non-empty array of objects.
    std::vector<ObjectReader> objects(const std::string& key);

    std::string pathOf(const std::string& key) const;
    const std::string& file() const { return file_; }
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    void finish() const;

private:
    const nlohmann::json& field(const std::string& key);

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace soundgen
