#pragma once

#include <string>
#include <string_view>

namespace eng::xml {

// Whether `text` is one whole, well-formed XML document: a prolog, one root
// element and nothing but comments and processing instructions after it;
// every element closed by its own end tag, attributes quoted, references
// (&amp; &#38;) complete, no control character. One pass over the bytes,
// nothing built: it tells an art file cut short or broken from one that was
// written whole, before anything rasterises it. Elements nest at most
// kMaxDepth deep.
//
// False, and why with the line ("line 40: the file ends inside <g> opened
// on line 31"), when it is not.
inline constexpr int kMaxDepth = 256;
bool wellFormed(std::string_view text, std::string& error);

}  // namespace eng::xml
