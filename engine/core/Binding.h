#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Steps.h"

namespace eng {

class Object;

// Resolves names in editor-set fields to objects of the scene being built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Throws FieldError when no object of that name exists in the scene.
    virtual Object* resolve(const std::string& name) = 0;
};

// A field value that does not fit its field; the scene loader adds file and line.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using FieldSetter = std::function<void(Behaviour&, const nlohmann::json&, FieldContext&)>;

struct FieldInfo {
    std::string name;
    std::string type;  // for error messages: "float", "object", ...
    FieldSetter set;
};

struct MethodInfo {
    std::function<void(Behaviour&)> plain;         // may be empty
    std::function<void(Behaviour&, int)> withInt;  // may be empty
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Everything the runtime knows about a behaviour class: its name, the step
// methods callable by name and the fields a scene file may set.
struct ClassInfo {
    std::string name;
    std::unordered_map<std::string, MethodInfo, StringHash, std::equal_to<>> methods;
    std::vector<FieldInfo> fields;

    const MethodInfo* method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
    const FieldInfo* field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

namespace detail {
// Defined in engine/content/FieldCodec.h for each supported member type.
template <class M>
struct FieldCodec;
}  // namespace detail

template <class T>
class Binder {
public:
    explicit Binder(ClassInfo& info) : info_(info) {}

    // A method called by name only from outside the code (a message with a
    // number, a test); the steps that the code names go in the step table.
    Binder& method(const std::string& name, void (T::*fn)()) {
        info_.methods[name].plain = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }
    Binder& method(const std::string& name, void (T::*fn)(int)) {
        info_.methods[name].withInt = [fn](Behaviour& b, int v) { (static_cast<T&>(b).*fn)(v); };
        return *this;
    }
    template <class M>
    Binder& field(const std::string& name, M T::*member) {
        using Codec = detail::FieldCodec<M>;
        info_.fields.push_back(
            {name, Codec::typeName(), [member](Behaviour& b, const nlohmann::json& j, FieldContext& ctx) {
                 Codec::decode(j, ctx, static_cast<T&>(b).*member);
             }});
        return *this;
    }
    // An enumeration field written in scene files by its value names.
    template <class E>
    Binder& enumField(const std::string& name, E T::*member, std::vector<std::pair<std::string, E>> names);

private:
    ClassInfo& info_;
};

// The class table of T, built once from its step table T::steps (when it
// has one, see Steps.h) and T::bind(Binder<T>&) (when it has one).
template <class T>
const ClassInfo& classInfoOf() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = T::className;
        if constexpr (HasStepTable<T>) {
            static_assert(detail::namesDistinct(T::steps), "every step of a class has a name of its own");
            for (const StepBinding<T>& s : T::steps)
                i.methods[std::string(s.name)].plain = [&s](Behaviour& b) { s.call(static_cast<T&>(b)); };
        }
        Binder<T> b(i);
        if constexpr (requires { T::bind(b); }) T::bind(b);
        return i;
    }();
    return info;
}

// Base for behaviour classes: `class scene2 : public Bound<scene2, SceneScript>`.
// T provides `static constexpr const char* className`, and its step table
// `steps` (Steps.h) and `static void bind(Binder<T>&)` (fields) as it needs.
template <class T, class Base = Behaviour>
class Bound : public Base {
public:
    using Base::Base;
    const ClassInfo& classInfo() const override { return classInfoOf<T>(); }
};

}  // namespace eng
