#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/System.h"

namespace eng {

// Interfaces of the platform that the world carries for its systems and
// components; the world itself calls only the application.
class AudioDevice;
class AdsSdk;
class VideoAdsSdk;

// What the world needs from outside. All pointers must outlive the world.
struct Platform {
    AudioDevice* audio = nullptr;
    Application* app = nullptr;
    AdsSdk* ads = nullptr;
    VideoAdsSdk* videoAds = nullptr;
};

struct Time {
    float deltaTime = 0;       // game seconds of this frame
    double time = 0;           // game seconds since start of play
    double realTime = 0;       // real seconds since start
    double realDeltaTime = 0;  // real seconds of this frame
    long frame = 0;            // frames completed before this one
};

namespace detail {
// A small number per system type, so that a system is found without a search.
inline std::atomic<int> systemKeys{0};
template <class T>
int systemKey() {
    static const int key = systemKeys++;
    return key;
}
}  // namespace detail

// Builds the objects of one scene (from a scene file or from code).
using SceneBuilder = std::function<void(World&)>;

// The running game: objects, the frame loop, scenes, time, services, and the
// systems that do the rest (tweens, physics, pointer, graphics, audio: see
// engine/runtime/EngineSystems.h), which the world knows only as Systems.
//
// Frame order (World::step); the systems' phases are named in brackets:
//   1. start-ups of behaviours not yet started (also ones attached last frame)
//   2. input: the platform's InputState for this frame becomes current
//   3. per-frame calls (update), in order of creation
//   4. [Pointer] pointer callbacks (down on the nearest collider, drag while
//      held, up on release) and standard UI button clicks
//   5. [Triggers] trigger-entered callbacks for new overlaps
//   6. [Tweens] tweens (completions in the same frame, one after the other)
//   7. delayed calls that are due
//   8. timed-routine steps that are due
//   9. [Animate] animators, particle systems and the audio device advance
//  10. end of frame: destroy what was asked to be destroyed, remove removed
//      components, [FrameEnd], then perform a requested scene load
// A scene load destroys the old scene's objects, [SceneUnload], builds the
// new scene, [SceneBuilt], then wakes the new objects.
// A fault raised inside any callback stops that callback only; the world
// logs one line naming the object and the method and goes on.
class World {
public:
    explicit World(Platform platform, uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. create() makes an active root object in the current scene.
    Object& create(std::string name, Object* parent = nullptr);
    // The active object of that exact name, in O(1); a Fault when none.
    Object& find(std::string_view name) const;
    Object* tryFind(std::string_view name) const;
    Object* get(ObjectId id) const;
    std::vector<Object*> roots() const;
    size_t objectCount() const { return live_; }

    // Scenes by build index.
    void registerScene(int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const;
    // Requests a load; it takes effect at the end of the frame.
    void loadScene(int buildIndex);
    // Loads at once (start of the game, tests); nothing may be running.
    void loadSceneNow(int buildIndex);
    int sceneIndex() const { return sceneIndex_; }

    // The frame loop.
    void setInput(InputState input) { nextInput_ = std::move(input); }
    void step(float dt, double realDt);
    void step(float dt) { step(dt, dt); }
    const Time& time() const { return time_; }
    const InputState& input() const { return input_; }
    Random& random() { return random_; }

    // Call by name. A message calls every enabled-or-not behaviour of the
    // object that has the method and logs an error when none has it; a
    // completion or delayed call ignores a missing or empty name.
    bool sendMessage(Object& target, std::string_view method, std::optional<int> arg = std::nullopt);
    bool callIfPresent(Object& target, std::string_view method);
    bool callIfPresent(Behaviour& target, std::string_view method);
    // A name that no behaviour of its target binds stays silent; an observer
    // (the test harness's strict mode) may still hear of each such miss.
    using MissObserver = std::function<void(const Object& target, std::string_view method)>;
    void setMissObserver(MissObserver observer) { missObserver_ = std::move(observer); }

    // Runs f, catching a fault: logs "object.method: what" and returns false.
    template <class F>
    bool guard(const Object* where, std::string_view method, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportFault(where, method, e.what());
            return false;
        }
    }
    void reportFault(const Object* where, std::string_view method, const std::string& what);

    // The debug log and the event stream. A log entry is an Info or an Error
    // (shown as "error: TEXT", see logLine).
    void log(const std::string& text);
    void logError(const std::string& text);
    void emit(Event e);
    // A listener hears every event from the next one on; the token removes it.
    int addListener(EventListener l) { return events_.subscribe(std::move(l)); }
    void removeListener(int token) { events_.unsubscribe(token); }

    // Services of the running game.
    Scheduler& scheduler() { return scheduler_; }
    const Platform& platform() const { return platform_; }
    Application& app();

    // Systems, one of each type. addSystem takes ownership, tells the system
    // of every component that exists already, and advances it in each of
    // `phases`, after the systems added before it.
    template <class T>
    T& addSystem(std::unique_ptr<T> system, std::initializer_list<Phase> phases) {
        T& ref = *system;
        installSystem(detail::systemKey<T>(), typeid(T), std::move(system), phases);
        return ref;
    }
    // The system of type T; a Fault when the world has none.
    template <class T>
    T& system() const {
        if (T* s = findSystem<T>()) return *s;
        throw noSystem(typeid(T));
    }
    template <class T>
    T* findSystem() const {
        size_t key = static_cast<size_t>(detail::systemKey<T>());
        return key < systemsByKey_.size() ? static_cast<T*>(systemsByKey_[key]) : nullptr;
    }

    // Screen: size in pixels, orientation and full-screen flag.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 px) { screenSize_ = px; }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o);
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool on);
    void quit();
    void openUrl(const std::string& url);
    bool quitRequested() const { return quitRequested_; }

    // Process-wide state of this game instance (progress record, music
    // keeper, ads statics): created on first use, kept across every load.
    template <class T>
    T& service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) it = services_.emplace(key, std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(it->second.get());
    }

    // Iteration in creation order (for renderers and tools).
    template <class F>
    void forEachObject(F&& f) const {
        for (const auto& o : slots_)
            if (o.object && !o.object->destroyed_) f(*o.object);
    }

private:
    friend class Object;
    friend class Component;
    friend class Behaviour;
    struct Slot {
        std::unique_ptr<Object> object;
        uint32_t generation = 0;
    };
    void componentAdded(Component& c);
    void wakeComponent(Component& c);
    void componentEnabledChanged(Component& c);
    void objectRenamed(Object& o, const std::string& oldName);
    void objectActiveChanged(Object& o);
    void queueDestroy(Object& o);
    void queueRemove(Component& c);
    void deliverEnable(Behaviour& b);
    void deliverDisable(Behaviour& b);
    void awakeTree(Object& o);
    void disableTree(Object& o);
    void runStarts();
    void runUpdates();
    void advance(Phase phase);
    void endOfFrame();
    // Takes a component out of every list of the world and of its systems
    // (behaviours, removals, its delayed calls and routines, and whatever
    // the systems hold of it).
    void forget(Component& c);
    void installSystem(int key, const std::type_info& type, std::unique_ptr<System> system,
                       std::initializer_list<Phase> phases);
    static Fault noSystem(const std::type_info& type);
    void destroyNow(Object& o);
    void performLoad(int buildIndex);
    void buildScene(int buildIndex, const SceneBuilder& builder);

    Platform platform_;
    Time time_;
    Random random_;
    InputState input_, nextInput_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t live_ = 0;
    std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> byName_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Object*> toDestroy_;
    std::vector<Component*> toRemove_;
    bool building_ = false;         // a scene is being built: awakes wait for the end
    uint64_t componentsAdded_ = 0;  // the last component's id
    std::vector<Object*> built_;
    std::unordered_map<int, SceneBuilder> scenes_;
    std::optional<int> pendingLoad_;
    int sceneIndex_ = -1;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<System>> systems_;  // in the order they were added
    std::vector<System*> systemsByKey_;
    static constexpr size_t kPhases = static_cast<size_t>(Phase::SceneBuilt) + 1;
    std::array<std::vector<System*>, kPhases> phases_;
    Signal<const Event> events_;
    MissObserver missObserver_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Vec2 screenSize_{1280, 720};
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool fullScreen_ = false;
    bool cursorVisible_ = true;
    bool quitRequested_ = false;
};

// Inline: the tween service and the scheduler look their targets up by id
// for every tween and call, every frame.
inline Object* World::get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

}  // namespace eng
