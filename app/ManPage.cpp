/*
 * Builds the game's manual page as one roff string. The option entries are generated from the
 * table that optionDocs() returns, each joined with a longer paragraph kept here; the other
 * sections are fixed roff text with a few values from ManPageFacts set in between. Plain text
 * passes through roff() on its way into the page, while the raw strings are roff already and are
 * appended untouched. manPage() puts the sections together in reading order, and a separate check
 * lists the paragraphs whose option is not in the table. No state is kept between calls.
 */
#include "app/ManPage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/Options.h"

namespace app {

namespace {

// What the manual says about an option beyond its line in --help. An option
// without a paragraph still gets its --help line.
struct Paragraph {
    // Compared character by character with OptionDoc's name, so it carries the leading dashes and
    // must change along with the option's name.
    std::string_view option;
    // Plain text, not roff: it goes through roff(), so a font escape such as \fB written here
    // would be printed as those three characters.
    std::string_view text;
};

// The order of the entries does not show in the manual, which follows the option table. An option
// should have one entry: the lookup stops at the first match, so a second one would not be
// printed. The pieces of a text are joined by the compiler with nothing between them, hence the
// space at the end of a piece that goes on in the next.
constexpr Paragraph kParagraphs[] = {
    {"--headless",
     "Sound calls are recorded, not played. Only the frames of --screenshot, and frame 0 with --timing, are "
     "drawn, onto an offscreen surface (1280x720, or the size of --window); the world runs the same whether a "
     "frame is drawn or not, and every run is the same frame for frame."},
    {"--scene",
     "So what a launch starts once (the advertisements, the background music) is there; build index N loads "
     "right after that frame, and its first frame is frame 1."},
    {"--seconds", "S is greater than 0. Headless, the run stops after ceil(S / dt) frames."},
    {"--frames", "N is greater than 0. With --seconds too, whichever comes first."},
    {"--dt",
     "0 < S <= 1. Without it a window's frame time is the real time between frames (1/60 s for the first, at "
     "most 0.1 s); with it every frame of the window steps S too, no faster than the real clock, so that a "
     "session recorded with --record replays headless frame for frame."},
    {"--gate-seed",
     "N is a whole number, 0 or more. Without it, a window run without --seed draws a new seed each launch, "
     "so that the gate's first sum differs from launch to launch; headless or with --seed the gate takes "
     "--seed's value. The world's random numbers keep --seed's either way."},
    {"--input",
     "An input script has one command a line, at game time T: \"at T tap TARGET\", \"at T press TARGET\", "
     "\"at T move TARGET\", \"at T release\", \"at T drag OBJECT to TARGET over S\", \"at T key back\", and "
     "\"at T key NAME\" for the keys of keyboard play (tab, shift-tab, left, right, up, down, enter, space); "
     "TARGET is an object name or a point x,y in world units. A bad line stops the program before the run "
     "(exit status 1). In a window the script's pointer wins over the mouse while it is down."},
    {"--trace",
     "One JSON object a line, each with the frame, the game time and the kind of event (call, log, sound, "
     "particles, tween, load, scene, ad, url, quit, fault, view, watch); a view line gives the world "
     "rectangle in view whenever it changes. The file is flushed after every frame."},
    {"--watch",
     "One watch line per name after every frame: world position, rotation, local scale and, with a sprite, "
     "its colour and sorting order. Names are separated by commas. May be repeated. Needs --trace to be seen."},
    {"--screenshot",
     "Frame N is the Nth frame stepped, counting from 0. A frame that the run never reaches is an error "
     "(exit status 1)."},
    {"--ads",
     "The game is linked to no advertising network, so by default it shows no advertisement; on draws the "
     "test cards where a network would show its advertisements, for testing. While the test interstitial card "
     "shows, it takes the pointer, the touches and the back key; a release on its close button or the back key "
     "closes it. Off draws nothing and lets all input through to the game; the advertisement calls are made "
     "and traced either way."},
    {"--window",
     "W and H from 64 to 8192, for example 1024x768 (a tablet) or 2400x1080 (a phone). The stage the scenes "
     "are laid out on is 16:9 and always wholly in view; a screen of another shape shows more around it, wider "
     "up to 21:9 or taller down to 4:3, and beyond those the view keeps that shape, centred, with bars of the "
     "scene's own colour. Without it a window opens at three quarters of the display, 16:9, and can be "
     "resized down to 640x360; headless, the surface is 1280x720."},
    {"--fullscreen",
     "The window covers the display at its own resolution; F11 toggles full screen at any time. Not with "
     "--headless."},
    {"--content",
     "DIR holds art/ (one SVG file per frame) and scenes/ (one file per build index). Without it the installed "
     "game reads the content installed with it (see FILES), and nothing else; the game run from its build "
     "folder reads the checkout it was built from."},
    {"--autoplay",
     "It plays by what the player can do now, nothing else: after a human pause (about 0.8 s, varied by "
     "--seed) it taps a button or drags a piece to its place at a hand's speed, and closes an advertisement "
     "card with its close button; from the main menu it reaches the finale, goes home and plays on. In a "
     "window it is a demonstration; the mouse still works, and it plays on behind another window. Not with "
     "--input."},
    {"--assist",
     "After 6 s without a touch while an action is open, a hand shows it: it presses the button, or carries "
     "a faint copy of the piece to its place, again every few seconds, and goes at the first touch. It is "
     "drawn above the game and under the advertisement cards, and presses nothing itself."},
    {"--parental-gate",
     "Every link that leaves the game (the rate star of the menu and of the finale, the publisher's other "
     "games) first shows a card with a sum in drawn digits, such as 23 + 5, and ten round number keys: the two "
     "digits of the answer open the link; a wrong digit, the card's close button or the back key close it "
     "with no link. Keys pressed at random pass about once in a hundred tries. While the card is up nothing "
     "behind it acts. Off opens the links at once."},
    {"--switch-scan",
     "For a player with one switch (Space, Enter or a game controller's A): once the switch has been pressed, "
     "the focus ring steps by itself to the next thing the player can do every S seconds (0.5 to 10), and "
     "the switch presses what it is on. Off (the default) moves the ring only by keys."},
    {"--record",
     "Taps, presses, moves while held, releases, the back key and the keys of keyboard play, as the lines of "
     "an input script (see "
     "--input), with points in world units; the first lines name the build, the seeds and the frame times, "
     "and how to replay it (with --gate-seed). Recorded with --dt, it replays headless with --input frame for frame. "
     "Not with "
     "--headless."},
    {"--until-scene",
     "The run ends with the frame in which that scene begins, not counting the scenes the run starts with "
     "(the main menu, and the scene of --scene): --autoplay --until-scene 0 ends at home after the finale."},
    {"--timing",
     "The time from the start to the first presented frame, with its parts: opening the front end, reading "
     "the art and scene files, and stepping, drawing and presenting frame 0. Not part of the trace."},
    {"--log", "One line per entry; error lines go to standard error as well."},
    {"--version", "One line: the game's name and its version. The exit status is 0."},
    {"--help", "The exit status is 0."},
};

// Text for a roff line: backslashes and minus signs escaped, and a leading
// dot or quote kept from being read as a request.
std::string roff(std::string_view s) {
    // Only the first character is checked, so s has to be a single line: a dot after a newline
    // inside it would still start a request. The guard \& prints nothing; ".5" becomes "\&.5" and
    // shows as ".5". An empty s stays empty.
    std::string r = !s.empty() && (s[0] == '.' || s[0] == '\'') ? "\\&" : "";
    for (char c : s) {
        // The result is built in one pass over the input, so a backslash added for a minus sign is
        // not escaped a second time: "--dt" becomes "\-\-dt". Two replacements over the whole
        // string would depend on their order.
        if (c == '\\')
            r += "\\e";
        else if (c == '-')
            r += "\\-";
        else
            r += c;
    }
    return r;
}

// A --help line as a sentence.
std::string sentence(std::string s) {
    // toupper() is undefined for a negative value other than EOF, which a plain char holds for a
    // byte above 127 where char is signed; hence the cast to unsigned char first.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    // "stop after N frames" comes out as "Stop after N frames." A text that already ends in a full
    // stop keeps just that one, and an empty one gains nothing.
    if (!s.empty() && s.back() != '.') s += '.';
    return s;
}

// The pointer leads into the constant table, so it stays valid for the whole run; it is null when
// the option has no paragraph, which the caller has to test.
const Paragraph* paragraphOf(std::string_view option) {
    for (const auto& p : kParagraphs)
        if (p.option == option) return &p;
    return nullptr;
}

// Makes one tagged item per option, in the order of the option table: a line with the names, then
// the body. An option named --frames with the value N and no alias gets the tag line
// "\fB\-\-frames\fR \fIN\fR".
std::string optionsSection() {
    std::string r =
        ".SH OPTIONS\n"
        "Values follow the option as the next argument (\\fB\\-\\-frames 10\\fR) or after "
        "\\(lq=\\(rq (\\fB\\-\\-frames=10\\fR).\n";
    for (const OptionDoc& o : optionDocs()) {
        // Appended piece by piece: GCC 12 warns falsely on "text" + temporary at -O3.
        r.append(".TP\n");
        // The font switches stay outside roff(), which would turn their backslashes into printed
        // ones. Each \fB is closed with \fR, so that the comma and what follows are not bold.
        if (!o.alias.empty()) r.append("\\fB").append(roff(o.alias)).append("\\fR, ");
        r.append("\\fB").append(roff(o.name)).append("\\fR");
        if (!o.value.empty()) r.append(" \\fI").append(roff(o.value)).append("\\fR");
        // The first newline ends the tag, since .TP takes exactly the next line as its tag.
        // sentence() runs before roff(): the other way round, a guard put in front by roff() would
        // be the character that gets capitalised.
        r.append("\n").append(roff(sentence(o.help))).append("\n");
        // The paragraph starts on a new input line but without a request, so roff fills it into
        // the same block as the help sentence.
        if (const Paragraph* p = paragraphOf(o.name)) r.append(roff(p->text)).append("\n");
    }
    return r;
}

// Appended without roff(), so minus signs and backslashes are escaped by hand here and a line that
// starts with a dot is a request. The text starts right after the opening parenthesis and ends
// with a newline, which keeps this .SH and the next section's at the start of a line, where roff
// looks for requests.
constexpr std::string_view kHead = R"(.SH NAME
housebuild \- build a house in nine short levels, a game for children
.SH SYNOPSIS
.B housebuild
[\fIOPTION\fR]...
.SH DESCRIPTION
A children's game in which the player builds a house in nine short levels:
knock the old house down, clear the rubble, bring water, drill and set the
foundations, mix cement, raise the walls and the roof, fit the doors and
windows, furnish it, and then admire it in a finale.
The player taps a pulsing button or drags a pulsing piece onto the faint
outline of its place; nothing needs reading.
.PP
Without options the game opens a window at the main menu, three quarters of
the display in size.
It is played with the mouse or by touch, or without a mouse: the first key
brings a bright ring onto something to do, Tab and Shift+Tab or the arrows
(a game controller's stick, pad and shoulder buttons) move it, and Enter or
Space (the controller's A) press it, carrying a piece to its place.
Escape (the controller's B) is the back key, F11 toggles full screen, and M
(the controller's Back) mutes and unmutes the sound for the run (nothing is
kept).
Minimised, hidden or behind another window, the game pauses: its clock, its
frames and its sound wait, and it goes on where it was once it is back.
.PP
The same game runs headless for tests and automation (\fB\-\-headless\fR):
no window and no audio device, a fixed frame time so that every run is the
same frame for frame, scripted input, a trace of every event and PNG
screenshots of chosen frames.
)";

// Prose alone: no code ties these numbers to what the program returns, so a change of the exit
// statuses has to be made here too.
constexpr std::string_view kExitStatus = R"(.SH EXIT STATUS
.TP
.B 0
The run ended as asked: \fB\-\-seconds\fR or \fB\-\-frames\fR reached, the
game quit (the main menu's exit dialog) or the window was closed.
.TP
.B 1
An error, one line per fault on standard error starting
\(lqhousebuild: \(rq: no display, missing or bad content (the message names
the file, the object and the field), a bad input script, a trace file that
cannot be written, a screenshot that could not be saved or whose frame was
never reached.
.TP
.B 2
A bad option: one line naming the option, the value and what was expected.
)";

// Between .nf and .fi the line breaks are kept as written. The \e prints the shell's continuation
// backslash; a bare backslash at the end of the line would instead make roff join the two lines.
// The bold font opened on the first line of the command lasts until the \fR on its second.
constexpr std::string_view kExamples = R"(.SH EXAMPLES
Play:
.PP
.RS
.B housebuild
.RE
.PP
Run level 2 headless for five seconds, playing a script, and keep a trace
and a screenshot of frame 120:
.PP
.RS
.nf
\fBhousebuild \-\-headless \-\-scene 2 \-\-seconds 5 \e
    \-\-input level2.txt \-\-trace run.jsonl \-\-screenshot 120:level2.png\fR
.fi
.RE
.SH SEE ALSO
The full reference of the input scripts and of the trace is the README,
installed in the game's prefix (\fI/usr\fR for the Debian package) as
)";

// What in the environment changes what the game does.
std::string environmentSection(const ManPageFacts& facts) {
    // The rules given for the two cache variables restate artStoreFolder() in app/Game.cpp, which
    // takes a value only when it starts with a slash and tries XDG_CACHE_HOME before HOME. The two
    // have to be changed together. The literal stops inside a bold span so that the id can be
    // added through roff().
    std::string r = R"(.SH ENVIRONMENT
.TP
.B XDG_CACHE_HOME
The folder that holds the art cache (see FILES), when it is an absolute path.
.TP
.B HOME
Without \fBXDG_CACHE_HOME\fR, the art cache is in \fI$HOME/.cache\fR;
with neither as an absolute path, nothing is kept.
.TP
.BR SDL_VIDEO_X11_WMCLASS ", " SDL_VIDEO_WAYLAND_WMCLASS
The window's class (X11) and app id (Wayland). Unless they are set, the game
gives its desktop entry's id, \fB)";
    // The second literal opens with the \fR that ends the bold begun before the id. An id "a-b" is
    // written as "a\-b".
    r.append(roff(facts.appId)).append(R"(\fR, so that the desktop matches the window
with its entry and its icon.
.TP
.BR SDL_VIDEODRIVER ", " SDL_AUDIODRIVER
SDL's own choice of display and sound drivers:
\fBSDL_AUDIODRIVER=dummy\fR plays without sound.
)");
    return r;
}

// What the game reads and what it keeps.
std::string filesSection(const ManPageFacts& facts) {
    // The .I and its argument must share a line, so the newline comes only after the path. With
    // "share/x" as the content folder the tag reads PREFIX/share/x/, where PREFIX is printed as a
    // word and explained in the text below.
    std::string r = ".SH FILES\n.TP\n.I ";
    r.append(roff("PREFIX/" + facts.content + "/")).append("\n");
    // A closing parenthesis directly followed by a double quote would end this literal early; the
    // quotes around the font's name are fine because none comes right after a parenthesis.
    r += R"(The game's art (\fIart/\fR), scenes (\fIscenes/\fR) and sounds (\fIsounds/\fR),
found relative to the executable's folder, so that the prefix can be moved
(PREFIX is \fI/usr\fR for the Debian package).
The installed game reads no other content: without this folder it stops
with a message naming it.
.TP
.I $XDG_CACHE_HOME/housebuild/art/
The art cache: the art drawn for the window at its size, kept between runs
so that a later start draws its first frame sooner; at most 128 MiB, the
entries used longest ago dropped first.
Without \fBXDG_CACHE_HOME\fR it is \fI~/.cache/housebuild/art/\fR.
It can be removed at any time while the game is closed, and the next start
draws the art afresh:
.RS
.PP
.B rm \-r ~/.cache/housebuild
.RE
.IP
(or \fB$XDG_CACHE_HOME/housebuild\fR).
Removing the game or its package leaves it in each user's home.
.TP
.B DejaVu Sans
The font of the game's texts (Debian's fonts\-dejavu\-core), found through
fontconfig (\fBfc\-match "DejaVu Sans"\fR shows which file);
when it is missing, fontconfig's nearest sans\-serif font stands in.
)";
    return r;
}

}  // namespace

// Returns the complete page. The date is inserted as it is, without roff(), so it must not hold a
// double quote, which would end its argument of .TH.
std::string manPage(const ManPageFacts& facts) {
    // After the C++ escapes are resolved the line starts with .\" which is a roff comment: it
    // stays in the source of the page and is not shown to the reader.
    std::string page = ".\\\" The manual of housebuild; made at build time from its option table.\n";
    // The quotes make the program's name and version a single argument of .TH despite the space
    // between them; the one opened here is closed by the next statement. Section 6 is the manual's
    // section for games.
    page.append(".TH HOUSEBUILD 6 \"").append(facts.date).append("\" \"housebuild ").append(roff(facts.version));
    page.append("\" \"Games\"\n");
    page += ".nh\n.ad l\n";  // option names must not be hyphenated or stretched
    page += kHead;
    page += optionsSection();
    page += kExitStatus;
    page += environmentSection(facts);
    page += filesSection(facts);
    // Has to stay the last section: its text breaks off in the middle of a sentence, which the
    // line appended after it completes.
    page += kExamples;
    // .IR sets its arguments in italic and roman by turns and joins them without a space, so the
    // file's name is italic and the full stop sits directly behind it in roman.
    page.append(".IR ").append(roff(facts.readme)).append(" .\n");
    return page;
}

// Finds paragraphs that would silently be absent from the page, since optionsSection() starts from
// the option table and looks up paragraphs from there, as after an option is renamed or removed.
// An empty result means that none is left over. Names alone are compared, so a paragraph filed
// under an alias is reported. The opposite case, an option without a paragraph, is allowed and not
// listed.
std::vector<std::string> manualParagraphsWithoutOption() {
    // Held in one local vector, so that the begin() and end() used in the search belong to the
    // same container.
    std::vector<OptionDoc> docs = optionDocs();
    std::vector<std::string> stray;
    for (const auto& p : kParagraphs)
        if (std::none_of(docs.begin(), docs.end(), [&](const OptionDoc& d) { return d.name == p.option; }))
            stray.emplace_back(p.option);
    return stray;
}

}  // namespace app
