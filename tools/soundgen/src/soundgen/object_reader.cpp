/*
 * Reads typed, range-checked fields from one JSON object and throws a RecipeError with the file
 * and field path when one is wrong. The getters fetch values through field(), which records the
 * key in read_; finish() then rejects every key that was never fetched, so it has to come after
 * all the getters. Nested objects get readers with their own record, and each needs its own
 * finish().
 */
#include "soundgen/object_reader.h"

#include "soundgen/number_text.h"
#include "soundgen/recipe_error.h"

#include <utility>

namespace soundgen {
namespace {

std::string rangeText(Range range)
{
    return "between " + formatNumber(range.min) + " and " + formatNumber(range.max);
}

}  // namespace

// Keeps a pointer to `value`, not a copy, so the parsed document must outlive this reader and
// those made from it.
ObjectReader::ObjectReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path))
{
    // From here on only the members hold the file and path; the parameters have been moved from.
    if (!value.is_object()) {
        throw RecipeError(file_, path_, "must be a JSON object");
    }
}

// Does not mark the key as read. A key set to null counts as present, so it fails the getter's
// type check and does not get the fallback.
bool ObjectReader::has(const std::string& key) const { return value_->contains(key); }

// Builds paths such as "voices[2].gain": a key that starts with '[' is an index and is joined
// without a dot.
std::string ObjectReader::pathOf(const std::string& key) const
{
    if (path_.empty()) return key;
    if (!key.empty() && key.front() == '[') return path_ + key;
    return path_ + "." + key;
}

void ObjectReader::fail(const std::string& key, const std::string& problem) const
{
    throw RecipeError(file_, pathOf(key), problem);
}

const nlohmann::json& ObjectReader::field(const std::string& key)
{
    // at() throws its own exception for a missing key, so the getters call has() first to give a
    // RecipeError or a fallback.
    read_.insert(key);
    return value_->at(key);
}

double ObjectReader::number(const std::string& key, Range range)
{
    if (!has(key)) fail(key, "is missing (a number " + rangeText(range) + ")");
    const nlohmann::json& value = field(key);
    if (!value.is_number()) fail(key, "must be a number");
    const double number = value.get<double>();
    // Written as a negation so that NaN, which fails both comparisons, is rejected as well.
    if (!(number >= range.min && number <= range.max)) {
        fail(key, "is " + formatNumber(number) + ", must be " + rangeText(range));
    }
    return number;
}

double ObjectReader::number(const std::string& key, double fallback, Range range)
{
    // The fallback is returned as it is, without a range check.
    return has(key) ? number(key, range) : fallback;
}

std::int64_t ObjectReader::integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                                   std::int64_t max)
{
    if (!has(key)) return fallback;
    const nlohmann::json& value = field(key);
    // A number written as 4.0 is stored as floating point and is refused here, whole or not.
    if (!value.is_number_integer()) fail(key, "must be a whole number");
    // Values beyond the signed range must be caught before the conversion below, where
    // 18446744073709551615 would turn into -1. The cast of `max` relies on it not being negative.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) {
        fail(key, "is " + std::to_string(number) + ", must be between " + std::to_string(min) +
                      " and " + std::to_string(max));
    }
    return number;
}

bool ObjectReader::boolean(const std::string& key, bool fallback)
{
    if (!has(key)) return fallback;
    const nlohmann::json& value = field(key);
    if (!value.is_boolean()) fail(key, "must be true or false");
    return value.get<bool>();
}

std::string ObjectReader::text(const std::string& key)
{
    if (!has(key)) fail(key, "is missing (a text)");
    // The key is known to exist, and a value of the wrong type throws, so the optional is never
    // empty.
    return *optionalText(key);
}

std::optional<std::string> ObjectReader::optionalText(const std::string& key)
{
    if (!has(key)) return std::nullopt;
    const nlohmann::json& value = field(key);
    if (!value.is_string()) fail(key, "must be a text in double quotes");
    return value.get<std::string>();
}

std::optional<std::vector<double>> ObjectReader::numbers(const std::string& key,
                                                         const std::vector<Range>& ranges,
                                                         const std::string& meaning)
{
    if (!has(key)) return std::nullopt;
    const nlohmann::json& value = field(key);
    // `ranges` also sets the length: two ranges accept exactly two numbers, the first checked
    // against the first range and the second against the second.
    if (!value.is_array() || value.size() != ranges.size()) {
        fail(key, "must be " + std::to_string(ranges.size()) + " numbers " + meaning);
    }
    std::vector<double> result;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string element = key + "[" + std::to_string(i) + "]";
        if (!value[i].is_number()) fail(element, "must be a number");
        const double number = value[i].get<double>();
        if (!(number >= ranges[i].min && number <= ranges[i].max)) {
            fail(element, "is " + formatNumber(number) + ", must be " + rangeText(ranges[i]));
        }
        result.push_back(number);
    }
    return result;
}

std::optional<ObjectReader> ObjectReader::object(const std::string& key)
{
    if (!has(key)) return std::nullopt;
    // finish() on this reader sees the key as read but does not look inside it; misspelt keys in
    // there are found by the child's finish().
    return ObjectReader(field(key), file_, pathOf(key));
}

std::vector<ObjectReader> ObjectReader::objects(const std::string& key)
{
    if (!has(key)) fail(key, "is missing (a list of objects)");
    const nlohmann::json& value = field(key);
    if (!value.is_array() || value.empty()) fail(key, "must be a non-empty list of objects");
    std::vector<ObjectReader> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The constructor checks that the element is an object, so a bad second entry is reported
        // under a path ending in "[1]".
        result.emplace_back(value[i], file_, pathOf(key) + "[" + std::to_string(i) + "]");
    }
    return result;
}

void ObjectReader::finish() const
{
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        // A known field that was skipped on this run, or only tested with has(), is reported as
        // well. Callers must fetch a field to accept it.
        if (!read_.contains(it.key())) fail(it.key(), "is not a known field (check its spelling)");
    }
}

}  // namespace soundgen
