#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace eng {

class AudioDevice;
class AdsSdk;
class VideoAdsSdk;
class Camera;
class Collider;
class TweenService;
class SpriteCatalogue;
class Animator;
class ParticleSystem;
class UiButton;
struct Ray;
struct RayHit;

// What the world needs from outside. All pointers must outlive the world.
struct Platform {
    AudioDevice* audio = nullptr;
    Application* app = nullptr;
    AdsSdk* ads = nullptr;
    VideoAdsSdk* videoAds = nullptr;
};

struct Time {
    float deltaTime = 0;  // game seconds of this frame
    double time = 0;      // game seconds since start of play
    double realTime = 0;  // real seconds since start
    long frame = 0;       // frames completed before this one
};

// Builds the objects of one scene (from a scene file or from code).
using SceneBuilder = std::function<void(World&)>;

// The running game: objects, the frame loop, scenes, time and services.
//
// Frame order (World::step):
//   1. start-ups of behaviours not yet started (also ones attached last frame)
//   2. input: the platform's InputState for this frame becomes current
//   3. per-frame calls (update), in order of creation
//   4. pointer callbacks (down on the nearest collider, drag while held,
//      up on release) and standard UI button clicks
//   5. trigger-entered callbacks for new overlaps
//   6. tweens (completions in the same frame, one after the other)
//   7. delayed calls that are due
//   8. timed-routine steps that are due
//   9. animators, particle systems and the audio device advance
//  10. end of frame: destroy what was asked to be destroyed, remove removed
//      components, then perform a requested scene load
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

    // The debug log and the event stream.
    void log(const std::string& text);
    void logError(const std::string& text);
    void emit(Event e);
    int addListener(EventListener l);
    void removeListener(int id);

    // Services of the running game.
    TweenService& tweens() { return *tweens_; }
    Scheduler& scheduler() { return scheduler_; }
    SpriteCatalogue& sprites() { return *sprites_; }
    const SpriteCatalogue& sprites() const { return *sprites_; }
    const Platform& platform() const { return platform_; }
    Application& app();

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

    // Cameras and picking.
    Camera* mainCamera() const;
    // Nearest collider (in depth) that the ray meets within maxDistance.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e9f) const;
    // Whether the ray meets this one collider, and at what distance.
    std::optional<float> raycast(const Collider& c, const Ray& ray) const;

    // Process-wide state of this game instance (progress record, music
    // keeper, ads statics): created on first use, kept across every load.
    template <class T>
    T& service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end())
            it = services_.emplace(key, std::shared_ptr<void>(std::make_shared<T>())).first;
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
    void runPointer();
    void runTriggers();
    void advanceComponents(float dt, double realDt);
    void endOfFrame();
    // Takes a component out of every list of the world (behaviours, colliders,
    // contacts, the pressed button, its delayed calls and routines).
    void forget(Component& c);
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
    std::vector<Collider*> colliders_;
    std::vector<Camera*> cameras_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<UiButton*> uiButtons_;
    std::vector<Object*> toDestroy_;
    std::vector<Component*> toRemove_;
    bool building_ = false;  // a scene is being built: awakes wait for the end
    std::vector<Object*> built_;
    std::unordered_map<int, SceneBuilder> scenes_;
    std::optional<int> pendingLoad_;
    int sceneIndex_ = -1;
    Scheduler scheduler_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<SpriteCatalogue> sprites_;
    std::vector<std::pair<int, EventListener>> listeners_;
    MissObserver missObserver_;
    int nextListener_ = 1;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Vec2 screenSize_{1280, 720};
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool fullScreen_ = false;
    bool cursorVisible_ = true;
    bool quitRequested_ = false;
    // pointer state
    Object* pressed_ = nullptr;
    UiButton* pressedButton_ = nullptr;
    // trigger pairs currently overlapping; forget() drops those of a collider that goes
    struct Contact {
        const Collider* a;
        const Collider* b;
        bool seen;
    };
    std::vector<Contact> contacts_;
};

}  // namespace eng
