/*
 * Turns a misspelt word into a hint: editDistance scores it against the known names, closeNames
 * keeps the best few, and didYouMean words them as a question. joinNames stands apart and lists
 * names as they come. The functions share no state.
 */
#include "engine/content/CloseNames.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Strings.h"

namespace eng {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance, ignoring case (a wrong capital is the commonest slip).
size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the distance table: row[j] is the cost of turning the letters of `a` read so far
    // into the first j of `b`.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            // `diagonal` is the previous row's value at j - 1, saved because row[j - 1] is already
            // overwritten.
            size_t change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({change, row[j] + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> closeNames(std::string_view word, const std::vector<std::string>& known) {
    // Up to 8 letters allow 2 slips, 9 letters allow 3.
    size_t limit = std::max<size_t>(2, word.size() / 3);
    std::vector<std::pair<size_t, std::string>> scored;
    for (const auto& k : known)
        if (size_t d = editDistance(word, k); d <= limit) scored.emplace_back(d, k);
    // Equal distances fall back to name order.
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> r;
    for (size_t i = 0; i < scored.size() && i < 3; ++i) r.push_back(scored[i].second);
    return r;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& known) {
    std::vector<std::string> close = closeNames(word, known);
    if (close.empty()) return "";
    std::string s = " (did you mean ";
    for (size_t i = 0; i < close.size(); ++i) {
        if (i > 0) s += i + 1 == close.size() ? " or " : ", ";
        s += quote(close[i]);
    }
    return s + "?)";
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace eng
