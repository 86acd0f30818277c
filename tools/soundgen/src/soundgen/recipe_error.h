#pragma once

#include <stdexcept>
#include <string>

namespace soundgen {

// A recipe that cannot be turned into sound. The message reads
// "<file>: <field>: <problem>", the field written as a path such as
// "voices[2].filter.cutoff" (left out when the whole file is at fault).
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, const std::string& field, const std::string& problem);

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

}  // namespace soundgen
