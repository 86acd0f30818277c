#pragma once

// Decoding of editor-set fields from scene-file values. Include this header in
// any file that binds fields (it completes Binder::field).

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace eng {
namespace detail {

[[noreturn]] inline void wrongType(const char* want, const nlohmann::json& j) {
    throw FieldError(std::string("expected ") + want + ", got " + j.type_name());
}

}  // namespace detail

// A field error inside a nested value (an element of an array, a member of an
// object). `where` is the JSON pointer below the field, e.g. "/2/fps", so that
// the scene loader can name the line of the element rather than of the field.
class NestedFieldError : public FieldError {
public:
    NestedFieldError(std::string where, const std::string& what) : FieldError(what), where_(std::move(where)) {}
    const std::string& where() const { return where_; }

private:
    std::string where_;
};

// Rethrows the error of a nested value as one located at `step` ("/3", "/fps").
[[noreturn]] inline void rethrowNested(const std::string& step, const std::string& label, const FieldError& err) {
    const auto* nested = dynamic_cast<const NestedFieldError*>(&err);
    throw NestedFieldError(step + (nested ? nested->where() : ""), label + ": " + err.what());
}

namespace detail {

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "boolean"; }
    static void decode(const nlohmann::json& j, FieldContext&, bool& out) {
        if (!j.is_boolean()) wrongType("boolean", j);
        out = j.get<bool>();
    }
};

// An integer that 32 bits hold.
inline int int32Of(const nlohmann::json& j) {
    if (!j.is_number_integer()) wrongType("integer", j);
    bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= INT32_MAX
                                       : j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
    if (!fits) throw FieldError("integer out of 32-bit range: " + excerpt(j.dump()));
    return j.get<int>();
}

template <>
struct FieldCodec<int> {
    static const char* typeName() { return "integer"; }
    static void decode(const nlohmann::json& j, FieldContext&, int& out) { out = int32Of(j); }
};

// A number that a float holds: beyond its range it would turn infinite.
inline float finiteFloat(const nlohmann::json& j) {
    double v = j.get<double>();
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
        throw FieldError("expected a number within the range of a float (3.4e38), got " + excerpt(j.dump()));
    return static_cast<float>(v);
}

template <>
struct FieldCodec<float> {
    static const char* typeName() { return "number"; }
    static void decode(const nlohmann::json& j, FieldContext&, float& out) {
        if (!j.is_number()) wrongType("number", j);
        out = finiteFloat(j);
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void decode(const nlohmann::json& j, FieldContext&, std::string& out) {
        if (!j.is_string()) wrongType("string", j);
        out = j.get<std::string>();
    }
};

inline float numberAt(const nlohmann::json& j, size_t i) {
    if (!j[i].is_number()) wrongType("number", j[i]);
    return finiteFloat(j[i]);
}

template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vector [x, y]"; }
    static void decode(const nlohmann::json& j, FieldContext&, Vec2& out) {
        if (!j.is_array() || j.size() != 2) wrongType("an array of 2 numbers", j);
        out = {numberAt(j, 0), numberAt(j, 1)};
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* typeName() { return "vector [x, y] or [x, y, z]"; }
    static void decode(const nlohmann::json& j, FieldContext&, Vec3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) wrongType("an array of 2 or 3 numbers", j);
        out = {numberAt(j, 0), numberAt(j, 1), j.size() == 3 ? numberAt(j, 2) : 0.0f};
    }
};

template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "colour [r, g, b] or [r, g, b, a]"; }
    static void decode(const nlohmann::json& j, FieldContext&, Color& out) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4) wrongType("an array of 3 or 4 numbers", j);
        out = {numberAt(j, 0), numberAt(j, 1), numberAt(j, 2), j.size() == 4 ? numberAt(j, 3) : 1.0f};
    }
};

// A reference to another object of the scene, written as its name; null is empty.
template <>
struct FieldCodec<Object*> {
    static const char* typeName() { return "object name"; }
    static void decode(const nlohmann::json& j, FieldContext& ctx, Object*& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) wrongType("an object name (string) or null", j);
        out = ctx.resolve(j.get<std::string>());
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static const char* typeName() { return "array"; }
    static void decode(const nlohmann::json& j, FieldContext& ctx, std::vector<E>& out) {
        if (!j.is_array()) wrongType("array", j);
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            E e{};
            try {
                FieldCodec<E>::decode(j[i], ctx, e);
            } catch (const FieldError& err) {
                rethrowNested("/" + std::to_string(i), "element " + std::to_string(i), err);
            }
            out.push_back(std::move(e));
        }
    }
};

}  // namespace detail

template <class T>
template <class E>
Binder<T>& Binder<T>::enumField(const std::string& name, E T::*member, std::vector<std::pair<std::string, E>> names) {
    std::string type = "one of";
    for (const auto& n : names) type += " \"" + n.first + "\"";
    info_.fields.push_back({name, type, [member, names, type](Behaviour& b, const nlohmann::json& j, FieldContext&) {
                                if (j.is_string()) {
                                    for (const auto& n : names)
                                        if (n.first == j.get<std::string>()) {
                                            static_cast<T&>(b).*member = n.second;
                                            return;
                                        }
                                }
                                // A number stands for the value of that number, even one outside the table.
                                if (j.is_number_integer()) {
                                    static_cast<T&>(b).*member = static_cast<E>(detail::int32Of(j));
                                    return;
                                }
                                throw FieldError("expected " + type + " or a number");
                            }});
    return *this;
}

}  // namespace eng
