/*
 * Plays the game with a seeded random child until the asked game time is used up or something goes
 * wrong. Each planned action is fed to the game one touch per frame, and after every step the run
 * checks for faults, doubled music and a stall. A failure text in the result ends the run; a quit
 * starts a fresh game within the same run.
 */
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>

#include "game/autoplay/PlayerOffers.h"
#include "tests/live/LiveGame.h"
#include "tests/monkey/ChildInput.h"

namespace monkey {

namespace {

constexpr int kOfferCheckFrames = 6;  // the player's choices are looked at ten times a second

// Shared by all runs in the process and not reset between them; atomic so that another thread may
// read it while a run steps.
std::atomic<long> framesStepped{0};

// "(world).loadScene: no scene with build index 4" for an index the content lacks.
bool missingLevelLoad(const std::string& fault, const std::vector<int>& scenes) {
    const std::string marker = "loadScene: no scene with build index ";
    size_t at = fault.find(marker);
    if (at == std::string::npos) return false;
    int index = std::atoi(fault.c_str() + at + marker.size());
    // True only for an index outside the content's scenes, so a failed load of a scene that is
    // listed still fails the run.
    return std::find(scenes.begin(), scenes.end(), index) == scenes.end();
}

class Run {
public:
    // Mixes the scene into the seed, so one seed plays differently in each scene: seed 2 in scene
    // 4 gives 2000010.
    explicit Run(const RunOptions& o) : options_(o), child_(o.seed * 1000003 + static_cast<uint64_t>(o.scene)) {}

    RunResult play() {
        start();
        while (!finished()) {
            bool isInput = false;
            std::vector<Touch> touches = child_.next(game_->world(), game_->frontEnd().adCardShowing(), isInput);
            result_.events += isInput;
            for (const Touch& t : touches) {
                // The rest of an action is dropped once the run has failed or its time is up.
                if (!frame(t) || finished()) break;
            }
            if (!result_.failure.empty()) break;
        }
        return result_;
    }

private:
    bool finished() const {
        if (!result_.failure.empty()) return true;
        return result_.seconds >= options_.seconds;
    }

    void start() {
        live::LiveGame::Options lo;
        lo.seed = options_.seed;
        // Seeds 1 and 2 play with ads, 0 and 3 without.
        lo.ads = options_.seed % 3 != 0;  // most runs with the ad cards (--ads on), which take the input
        lo.width = 640;
        lo.height = 360;
        game_ = std::make_unique<live::LiveGame>(lo);
        // Added before the launch, so a scene event raised during it is recorded too.
        game_->world().addListener([this](const eng::Event& e) {
            if (e.type == eng::EventType::Call || e.type == eng::EventType::Scene)
                lastProgress_ = game_->world().time().time;
            if (e.type == eng::EventType::Scene) result_.scenes.insert(e.index);
        });
        game_->launch(options_.scene);
        elapsedBefore_ = result_.seconds;
        lastProgress_ = 0;
    }

    // One frame of the run; false once it has failed.
    bool frame(const Touch& t) {
        eng::PointerDriver& p = game_->pointer();
        switch (t.op) {
            case Touch::Op::Press: p.press(t.at); break;
            case Touch::Op::Move: p.moveTo(t.at); break;
            case Touch::Op::Release: p.release(); break;
            case Touch::Op::Back: p.back(); break;
            case Touch::Op::None: break;
        }
        game_->step();
        ++result_.frames;
        ++framesStepped;
        double now = game_->world().time().time;
        // A game's clock covers only that game: after a quit at 40 s, 5 s into the next one counts
        // as 45.
        result_.seconds = elapsedBefore_ + now;
        if (options_.renderEvery > 0 && result_.frames % options_.renderEvery == 0) game_->render();
        for (const auto& f : game_->takeFaults())
            if (!missingLevelLoad(f, game_->scenes())) return fail("fault: " + f);
        if (live::musicObjects(game_->world()) > 1) return fail("more than one music object");
        if (result_.frames % kOfferCheckFrames == 0 &&
            !game::playerOffers(game_->world(), game_->frontEnd().adCardShowing()).empty())
            lastProgress_ = now;
        // With a limit of 20 s and the last progress at 12 s, the run fails at 32 s.
        if (now - lastProgress_ >= options_.stallSeconds) {
            std::ostringstream s;
            s << "scene " << game_->world().sceneIndex() << " has offered the player nothing to do for "
              << options_.stallSeconds << " s of game time and no step has run (since t=" << lastProgress_ << " s)";
            return fail(s.str());
        }
        if (game_->world().quitRequested()) {  // "yes" in the exit dialog: the child starts the game again
            ++result_.relaunches;
            // This replaces the game, so the pointer reference and time taken above must not be
            // used afterwards. Touches left in the current action go to the new game.
            start();
        }
        return true;
    }

    // Returns false so that a check can end the frame and record its reason in one statement.
    bool fail(const std::string& why) {
        std::ostringstream s;
        s << "scene " << options_.scene << ", seed " << options_.seed << ", at " << result_.seconds
          << " s of game time (frame " << result_.frames << ", input " << result_.events << "): " << why;
        result_.failure = s.str();
        return false;
    }

    RunOptions options_;
    ChildInput child_;
    std::unique_ptr<live::LiveGame> game_;
    RunResult result_;
    double elapsedBefore_ = 0;  // game seconds of the runs before a relaunch
    double lastProgress_ = 0;   // game time of the last step, scene start or offer
};

}  // namespace

RunResult run(const RunOptions& options) { return Run(options).play(); }

long heartbeat() { return framesStepped.load(); }

}  // namespace monkey
