#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace eng {

// Step methods: the parameterless methods of a behaviour class that tweens,
// delayed calls, buttons and other behaviours call by name. A class lists
// them once, at the end of its body, in a table the compiler can read:
//
//   static constexpr auto steps = eng::stepTable<scene2>({
//       {"crane", &scene2::crane},
//       {"bar", &scene2::bar},
//   });
//
// Steps of one shape written as the rows of a table add their rows to it,
// and a row field that names a step the row only calls is checked against it:
//
//   static constexpr auto steps = eng::stepTable<scene5>(
//       {{"step", &scene5::step}, {"play", &scene5::play}},
//       eng::rowSteps<&scene5::arrive>(kPieces, &Piece::arrival),     // arrive(row)
//       eng::rowSteps<&scene5::handOver>(kPieces, &Piece::handOver),  // handOver(row)
//       eng::rowCalls(kDrillings, &Drilling::then));                  // names the rows call
//
// The code then names a step by member pointer (&scene2::bar), by the row
// field that names it (row.handOver), or, from outside the class, by its
// bound name checked against the table (eng::Step::of<scene9>("step3")):
// a misspelt member or name, or a member the table does not list, does not
// compile. The runtime calls the step by its bound name, which is what the
// trace shows.

// The name of a row's step, as a row table gives it: "step1".
struct StepName {
    constexpr StepName(const char* n) : name(n) {}
    constexpr StepName(std::string_view n) : name(n) {}
    std::string_view name;
};

template <class T>
struct StepBinding;

namespace detail {

template <class Table, class F>
consteval std::string_view boundName(const Table& table, F fn) {
    for (const auto& s : table)
        if (s.member == fn) return s.name;
    // Not a constant expression: the compiler reports the member pointer here.
    throw "this member is not listed in its class's step table";
}

template <class Table>
consteval std::string_view checkedName(const Table& table, std::string_view name) {
    for (const auto& s : table)
        if (s.name == name) return s.name;
    throw "no step of this name is listed in the class's step table";
}

template <class Table>
consteval bool namesDistinct(const Table& table) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name.empty()) return false;
        for (size_t j = i + 1; j < table.size(); ++j)
            if (table[i].name == table[j].name) return false;
    }
    return true;
}

// The class and the row type of a row step's member, void T::fn(const Row&).
// The member may be a base class's (a verb of every scene script, as
// SceneScript's arrive<Handler>): the step table's class then derives from it.
template <class F>
struct RowFn;
template <class T, class Row>
struct RowFn<void (T::*)(const Row&)> {
    using Class = T;
    using RowType = Row;
};

}  // namespace detail

// A step of some class as the code names it: the class's name and the step's
// bound name. An empty owner means the class of the behaviour that uses it
// (a row's own step inside its row code).
class Step {
public:
    // By member pointer: &scene5::step55.
    template <class T>
    consteval Step(void (T::*fn)()) : owner_(T::className), name_(detail::boundName(T::steps, fn)) {}
    // By the name a row of this class gives it.
    constexpr Step(StepName own) : name_(own.name) {}

    // A step of T by its bound name, checked against T's table when compiled.
    template <class T>
    static consteval Step of(std::string_view name) {
        return Step(T::className, detail::checkedName(T::steps, name));
    }
    // A name that arrives as a string (a scene file, a test): nothing checks it.
    static constexpr Step unchecked(std::string_view owner, std::string_view name) { return Step(owner, name); }

    constexpr std::string_view owner() const { return owner_; }
    constexpr std::string_view name() const { return name_; }

private:
    constexpr Step(std::string_view owner, std::string_view name) : owner_(owner), name_(name) {}
    std::string_view owner_;
    std::string_view name_;
};

// One entry of a class's step table: a member, or one row of a row table.
template <class T>
struct StepBinding {
    std::string_view name;
    void (T::*member)() = nullptr;
    void (*row)(T&, const void* data) = nullptr;  // a row's step, with its row
    const void* data = nullptr;

    void call(T& t) const {
        if (member)
            (t.*member)();
        else
            row(t, data);
    }
};

namespace detail {

template <class T, auto Fn>
void callRow(T& t, const void* data) {
    (t.*Fn)(*static_cast<const typename RowFn<decltype(Fn)>::RowType*>(data));
}

}  // namespace detail

// The steps of one row table: one per row, named by a field of the row,
// each running Fn with its row. Made by rowSteps; a class's step table
// takes them in.
template <auto Fn, size_t N>
struct RowSteps {
    using Row = typename detail::RowFn<decltype(Fn)>::RowType;
    std::array<std::string_view, N> names;
    std::array<const Row*, N> rows;
};

namespace detail {

template <class T, size_t N, auto Fn, size_t K>
constexpr void append(std::array<StepBinding<T>, N>& all, size_t& i, const RowSteps<Fn, K>& part) {
    for (size_t k = 0; k < K; ++k) all[i++] = {part.names[k], nullptr, &callRow<T, Fn>, part.rows[k]};
}

}  // namespace detail

// Step names that rows give as the steps they call (not steps of their own).
template <size_t N>
struct StepCalls {
    std::array<std::string_view, N> names;
};

namespace detail {

template <class T, size_t N, size_t K>
constexpr void append(std::array<StepBinding<T>, N>&, size_t&, const StepCalls<K>&) {}

template <class Part>
struct PartSize;
template <auto Fn, size_t N>
struct PartSize<RowSteps<Fn, N>> : std::integral_constant<size_t, N> {};
template <size_t N>
struct PartSize<StepCalls<N>> : std::integral_constant<size_t, 0> {};

template <class Table, size_t N>
consteval bool listsAll(const Table& table, const StepCalls<N>& calls) {
    for (std::string_view name : calls.names) {
        if (name.empty()) continue;  // the empty name calls nothing
        bool found = false;
        for (const auto& s : table) found = found || s.name == name;
        if (!found) throw "a row calls a step that its class's step table does not list";
    }
    return true;
}
template <class Table, auto Fn, size_t N>
consteval bool listsAll(const Table&, const RowSteps<Fn, N>&) {
    return true;
}

}  // namespace detail

// A class with a step table: a static `steps`. (clang-format 14 cannot lay
// out a requires-expression.)
// clang-format off
template <class T>
concept HasStepTable = requires { T::steps; } && !std::is_member_object_pointer_v<decltype(&T::steps)>;
// clang-format on

// The step table of T: its member steps, then the steps of its row tables.
template <class T, size_t N, class... Rows>
consteval auto stepTable(const StepBinding<T> (&members)[N], const Rows&... rows) {
    std::array<StepBinding<T>, N + (detail::PartSize<Rows>::value + ... + 0)> all{};
    size_t i = 0;
    for (const auto& s : members) all[i++] = s;
    (detail::append(all, i, rows), ...);
    (detail::listsAll(all, rows), ...);
    return all;
}
// A class whose steps are all rows.
template <class T, class... Rows>
consteval auto stepTable(const Rows&... rows) {
    std::array<StepBinding<T>, (detail::PartSize<Rows>::value + ... + 0)> all{};
    size_t i = 0;
    (detail::append(all, i, rows), ...);
    (detail::listsAll(all, rows), ...);
    return all;
}

// The steps that the rows of `table` call, named by the row's `field` (the
// step a row's move completes with, say): each must be a step of the class,
// checked when its table is compiled; an empty name calls nothing.
template <class Row, size_t N>
consteval StepCalls<N> rowCalls(const Row (&table)[N], StepName Row::*field) {
    StepCalls<N> r{};
    for (size_t i = 0; i < N; ++i) r.names[i] = (table[i].*field).name;
    return r;
}

// One step per row of `table`, named by the row's `field`: calling it runs
// Fn with that row, `void T::fn(const Row&)`, T the class or a base of it.
template <auto Fn, class Row, size_t N>
consteval RowSteps<Fn, N> rowSteps(const Row (&table)[N], StepName Row::*field) {
    static_assert(std::is_same_v<typename detail::RowFn<decltype(Fn)>::RowType, Row>, "Fn takes a row of this table");
    RowSteps<Fn, N> r{};
    for (size_t i = 0; i < N; ++i) {
        r.names[i] = (table[i].*field).name;
        r.rows[i] = &table[i];
    }
    return r;
}

}  // namespace eng
