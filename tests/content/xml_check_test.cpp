// The art's whole-file check: one pass over the text tells a file written
// whole from one cut short or broken, and says where.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/XmlCheck.h"

namespace {

// Every text here must pass in full. The third holds the traps: a byte order mark, a DOCTYPE whose
// inner ">" does not end it, a reference to an entity that DOCTYPE declares, and a CDATA section
// whose "<not a tag>" counts as text.
TEST(XmlCheck, TakesWholeDocumentsOfEveryShape) {
    const char* whole[] = {
        "<svg/>",
        "<svg width=\"1\" height='2'></svg>\n\n",
        ("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n"
         "<svg><g id=\"a\"><rect/><text>Tom &amp; Jo &#38; &#x26; &a;</text></g><![CDATA[ <not a tag> ]]></svg>\n"
         "<!-- after the root --><?pi after?>"),
        ("<svg\n  xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n  data-pivot=\"0.5 1\" >\n"
         "<use xlink:href=\"#a\"/>\n</svg >"),
        "<svg><title>Maison \xc3\xa9t\xc3\xa9</title></svg>",
    };
    for (const char* text : whole) {
        std::string error;
        EXPECT_TRUE(eng::xml::wellFormed(text, error)) << text << "\n" << error;
    }
}

TEST(XmlCheck, SaysWhereADocumentIsBroken) {
    // The texts are std::string because one holds a zero byte. Its length is given by hand, 5 for
    // "<svg>", 1 for the zero and 6 for "</svg>", as a plain literal would end at the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"<svg>\n<g>\n</g>", "line 3: the file ends inside <svg> opened on line 1 (is it cut short?)"},
        {"<svg>\n<g>\n<rect width=\"1", "line 3: the file ends inside the tag <rect> (is it cut short?)"},
        {"<svg>\n<g>\n<rect", "line 3: the file ends inside the tag <rect> (is it cut short?)"},
        {"<svg><g></g", "line 1: the file ends inside an end tag (is it cut short?)"},
        {"<svg><g>\n</svg>", "line 2: </svg> closes <g> opened on line 1"},
        {"</svg>", "line 1: </svg> closes no element"},
        {"<svg/>\n<svg/>", "line 2: a second root element <svg>"},
        {"<svg/>junk", "line 1: text outside the root element"},
        {"", "line 1: no root element"},
        {"<!-- only a comment -->", "line 1: no root element"},
        {"<svg><!-- never closed", "line 1: a comment that is never closed"},
        {"<svg><?pi", "line 1: a processing instruction that is never closed"},
        {"<svg><![CDATA[ x", "line 1: a CDATA section that is never closed"},
        {"<![CDATA[x]]><svg/>", "line 1: a CDATA section outside the root element"},
        {"<!DOCTYPE svg [", "line 1: a declaration that is never closed"},
        {"<svg><!DOCTYPE x></svg>", "line 1: a declaration inside or after the root element"},
        {"<svg>\n\x01</svg>", "line 2: a control character (byte 1)"},
        {std::string("<svg>\0</svg>", 12), "line 1: a control character (byte 0)"},
        {"<svg>Tom & Jo</svg>", "line 1: an \"&\" that begins no reference (write &amp; for an ampersand)"},
        {"<svg>&#xZ;</svg>", "line 1: an \"&\" that begins no reference (write &amp; for an ampersand)"},
        {"<svg a=\"&b\"/>", "line 1: an \"&\" that begins no reference (write &amp; for an ampersand)"},
        {"<svg>< rect/></svg>", "line 1: a \"<\" that begins no element (write &lt; for a less-than sign)"},
        {"<svg a=\"1<2\"/>", "line 1: a \"<\" inside an attribute's value"},
        {"<svg width=10/>", "line 1: <svg>: attribute \"width\" has no quoted value"},
        {"<svg width/>", "line 1: <svg>: attribute \"width\" has no value"},
        {"<svg a='1'b='2'/>", "line 1: <svg>: expected an attribute, \">\" or \"/>\""},
        {"<svg></svg x>", "line 1: an end tag that is not </NAME>"},
    };
    for (const auto& [text, why] : cases) {
        // A new string for each case, so a message left by the case before cannot match.
        std::string error;
        EXPECT_FALSE(eng::xml::wellFormed(text, error)) << text;
        EXPECT_EQ(error, why) << text;
    }
}

TEST(XmlCheck, NestsAtMost256Deep) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<g>";
        for (int i = 0; i < depth; ++i) s += "</g>";
        return s;
    };
    std::string error;
    EXPECT_TRUE(eng::xml::wellFormed(nested(256), error)) << error;
    EXPECT_FALSE(eng::xml::wellFormed(nested(100000), error));
    EXPECT_EQ(error, "line 1: elements nested deeper than 256");
}

// Half of a character's file was accepted and drawn without a head. Every
// cut of a real art file short of its root's end tag is refused.
TEST(XmlCheck, EveryCutOfARealArtFileIsRefused) {
    // Binary mode keeps the bytes as they are on disk, so sizes and cuts count the file's real
    // bytes.
    std::ifstream in(std::string(HB_TEST_DIR) + "/../../content/art/menu/char.svg", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string file = read.str();
    // A file that could not be opened reads as an empty text; the test stops here instead of going
    // on without art to cut.
    ASSERT_GT(file.size(), 1000u);
    std::string error;
    ASSERT_TRUE(eng::xml::wellFormed(file, error)) << error;
    // One past the ">" of the last "</svg>", which is 6 characters long. The longest cut tried
    // therefore lacks just that ">"; a cut at rootEnd itself would leave a whole document.
    size_t rootEnd = file.rfind("</svg>") + 6;
    for (size_t cut = 0; cut < rootEnd; ++cut)
        ASSERT_FALSE(eng::xml::wellFormed(std::string_view(file).substr(0, cut), error)) << "cut at " << cut;
    EXPECT_EQ(error, "line 44: the file ends inside an end tag (is it cut short?)") << "the last cut, inside </svg>";
}

}  // namespace
