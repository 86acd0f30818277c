/*
 * Keeps the objects of the running game and drives them frame by frame. step() calls behaviours,
 * systems and scheduler in a fixed order, and most game callbacks run inside guard(), so a fault
 * ends that callback and not the frame. Objects sit in reusable slots, while the name lists, the
 * behaviour list and the systems hold plain pointers to them and their components. Destroys,
 * removals and loadScene() requests are therefore only queued during the frame; endOfFrame()
 * carries them out, and destroyNow() and forget() clear the pointers before the memory goes.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Binding.h"

namespace eng {

namespace {

// An application that does nothing: a world without a host still runs.
class NullApplication : public Application {
public:
    void quit() override {}
    void openUrl(const std::string&) override {}
};

// One shared instance, built on first use, lets app() return a reference even when the platform
// has no application.
NullApplication& nullApp() {
    static NullApplication app;
    return app;
}

// The type's name as written in code ("eng::TweenService").
std::string readableName(const std::type_info& type) {
    int status = 0;
    // The returned buffer comes from malloc, hence the free below, which also accepts the null of
    // a failed call. On failure the raw type name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// Removes each entry equal to p and keeps the order of the rest. Addresses are compared as void
// pointers, so p must come from a T*, not from a pointer to another base of the same object.
template <class T>
void eraseValue(std::vector<T*>& v, const void* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace

World::World(Platform platform, uint64_t seed) : platform_(platform), random_(seed), scheduler_(*this) {}

World::~World() {
    // Routine frames go first, while the behaviours they belong to still exist;
    // behaviours may touch the world while they go, so keep it whole (systems
    // included) until then.
    scheduler_.clear();
    // This loop sends no onDisable and tells no system to forget anything. The systems outlive the
    // components here, so their destructors must not follow pointers to them.
    for (auto& s : slots_) s.object.reset();
}

Application& World::app() { return platform_.app ? *platform_.app : nullApp(); }

// ---- systems ---------------------------------------------------------------

void World::installSystem(int key, const std::type_info& type, std::unique_ptr<System> system,
                          std::initializer_list<Phase> phases) {
    // The key is a small number per type and serves as the index. Key 3 in an empty table grows it
    // to four entries, the first three null, which findSystem() reads as "none". The duplicate
    // check comes before any change, so a Fault leaves the world as it was.
    auto index = static_cast<size_t>(key);
    if (index < systemsByKey_.size() && systemsByKey_[index])
        throw Fault("the world has a " + readableName(type) + " already");
    if (index >= systemsByKey_.size()) systemsByKey_.resize(index + 1, nullptr);
    System* s = system.get();
    systems_.push_back(std::move(system));
    systemsByKey_[index] = s;
    for (Phase p : phases) phases_[static_cast<size_t>(p)].push_back(s);
    // A system that comes late still hears of every component there is.
    for (const auto& slot : slots_)
        if (slot.object)
            for (const auto& c : slot.object->components_)
                if (!c->removed_) s->add(*c);
}

Fault World::noSystem(const std::type_info& type) {
    return Fault("the world has no " + readableName(type) +
                 " (a world gets the engine's systems from addEngineSystems)");
}

void World::advance(Phase phase) {
    // A system must not be added for a phase while that phase runs: the push_back could move the
    // vector under this loop. There is no guard here either, so an exception leaving a system ends
    // the whole step.
    for (System* s : phases_[static_cast<size_t>(phase)]) s->advance(phase, time_);
}

// ---- objects ---------------------------------------------------------------

Object& World::create(std::string name, Object* parent) {
    uint32_t index;
    // The slot freed last is reused first. destroyNow() has raised its generation by then, so old
    // ids stop matching: after object {5, 0} is destroyed, the next one in that slot is {5, 1} and
    // get({5, 0}) gives null.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<Object>(*this, std::move(name), ObjectId{index, slot.generation});
    Object& o = *slot.object;
    ++live_;
    byName_[o.name()].push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    // Remembered so that buildScene() can wake it once the whole scene exists.
    if (building_) built_.push_back(&o);
    return o;
}

Object* World::tryFind(std::string_view name) const {
    auto it = byName_.find(name);
    // Objects sharing a name are listed in the order they took it, and the first match wins. An
    // inactive object is skipped in both passes, so find() raises a Fault for it although it
    // exists.
    if (it == byName_.end()) return nullptr;
    for (Object* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy()) return o;
    // An object asked to be destroyed stays findable until the end of the frame.
    for (Object* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

Object& World::find(std::string_view name) const {
    if (Object* o = tryFind(name)) return *o;
    throw Fault("no active object named \"" + std::string(name) + "\"");
}

// The order is that of the slots, which differs from creation order once a slot has been reused.
// The result is a copy, so performLoad() can destroy objects while walking it.
std::vector<Object*> World::roots() const {
    std::vector<Object*> r;
    for (const auto& s : slots_)
        if (s.object && !s.object->parent_) r.push_back(s.object.get());
    return r;
}

// The object must carry its new name already, with the old one passed separately. Emptied lists
// are erased so that the map does not fill up with names no longer in use.
void World::objectRenamed(Object& o, const std::string& oldName) {
    auto it = byName_.find(oldName);
    if (it != byName_.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) byName_.erase(it);
    }
    byName_[o.name()].push_back(&o);
}

// ---- components and moments --------------------------------------------

void World::wakeComponent(Component& c) {
    if (c.awoken_ || c.removed_) return;
    // Set before the callback, so an awake that reactivates its own object does not run twice. An
    // awake that throws still counts as done, and onEnable follows it.
    c.awoken_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        guard(&c.object(), "awake", [&] { b->awake(); });
        deliverEnable(*b);
    } else {
        guard(&c.object(), "wake", [&] { c.wake(); });
    }
}

void World::componentAdded(Component& c) {
    // Ids start at 1. Joining behaviours_ here fixes the order of start and update calls. A
    // component added during a scene build or to an inactive object is not woken now; awakeTree()
    // does that later.
    c.id_ = ++componentsAdded_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    if (!building_ && c.object().activeInHierarchy()) wakeComponent(c);
    // A waking component may have been removed (or its object destroyed) at
    // once; the systems still hear of it, and forget it at the end of the frame.
    for (const auto& s : systems_) s->add(c);
}

void World::deliverEnable(Behaviour& b) {
    // live_ records that onEnable has been delivered without its onDisable, so repeated calls do
    // nothing and the two stay paired. It is set before the callback: a behaviour switched off
    // inside its own onEnable then still gets its onDisable.
    if (b.live_ || !b.enabled_ || b.removed_ || !b.awoken_ || !b.object().activeInHierarchy()) return;
    b.live_ = true;
    guard(&b.object(), "onEnable", [&] { b.onEnable(); });
}

void World::deliverDisable(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    guard(&b.object(), "onDisable", [&] { b.onDisable(); });
}

void World::componentEnabledChanged(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (b->enabled_)
        deliverEnable(*b);
    else
        deliverDisable(*b);
}

// Creation and enable moments for everything below `o` that is active now.
// Index loops: an awake or onEnable may add components or children.
void World::awakeTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        wakeComponent(*o.components_[i]);
        // Needed for reactivation: a component that woke earlier returns early from
        // wakeComponent(), yet must hear onEnable again. For one that has just woken, live_ makes
        // this a no-op.
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) deliverEnable(*b);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) awakeTree(*o.children_[i]);
}

// Deactivation ends the routines of everything below, as a disabled scene part should.
void World::disableTree(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) {
            deliverDisable(*b);
            // Done even for a behaviour that was not live. Disabling a single behaviour goes
            // through componentEnabledChanged(), which makes no such call.
            scheduler_.stopRoutines(*b);
        }
    for (size_t i = 0; i < o.children_.size(); ++i) disableTree(*o.children_[i]);
}

void World::objectActiveChanged(Object& o) {
    // The state of the whole chain of parents decides. An object switched on below an inactive
    // parent takes the disable branch, where nothing is live and no onDisable goes out.
    if (o.activeInHierarchy())
        awakeTree(o);
    else
        disableTree(o);
}

void World::queueDestroy(Object& o) {
    // The object keeps its slot and its name until the end of the frame. A second request adds a
    // second entry, and destroyNow() erases both.
    o.destroyed_ = true;
    toDestroy_.push_back(&o);
}

void World::queueRemove(Component& c) {
    // The flag stops starts, updates and messages at once, while the component stays in place so
    // that running index loops keep their positions. Queue a component only once, since
    // endOfFrame() deletes it on reaching its entry.
    c.removed_ = true;
    toRemove_.push_back(&c);
}

// ---- call by name --------------------------------------------------------

bool World::sendMessage(Object& target, std::string_view method, std::optional<int> arg) {
    bool any = false;
    // Index loop: a receiver may add components to its own object.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(target.components_[i].get());
        if (!b || b->removed_) continue;
        const MethodInfo* m = b->classInfo().method(method);
        if (!m) continue;
        // Set before the argument check, so true means that a receiver was found, not that the
        // call succeeded. With argument 3, a method having only the plain form is called without
        // it; without an argument, a method having only the int form is reported and skipped.
        any = true;
        if (!m->plain && !(arg && m->withInt)) {
            logError("message \"" + std::string(method) + "\" to \"" + target.name() + "\" needs an argument (" +
                     b->classInfo().name + ")");
            continue;
        }
        emit({.type = EventType::Call, .object = target.name(), .name = std::string(method)});
        guard(&target, method, [&] {
            if (arg && m->withInt)
                m->withInt(*b, *arg);
            else
                m->plain(*b);
        });
    }
    if (!any) logError("message \"" + std::string(method) + "\" to \"" + target.name() + "\" has no receiver");
    return any;
}

namespace {
const MethodInfo* plainMethod(const Behaviour& b, std::string_view method) {
    const MethodInfo* m = b.classInfo().method(method);
    // A method that exists only with an int argument counts as missing here.
    return m && m->plain ? m : nullptr;
}
}  // namespace

bool World::callIfPresent(Behaviour& b, std::string_view method) {
    if (method.empty() || b.removed_) return false;
    const MethodInfo* m = plainMethod(b, method);
    if (!m) {
        if (missObserver_) missObserver_(b.object(), method);
        return false;
    }
    emit({.type = EventType::Call, .object = b.object().name(), .name = std::string(method)});
    guard(&b.object(), method, [&] { m->plain(b); });
    // True even when the method threw; the fault has been logged by then.
    return true;
}

bool World::callIfPresent(Object& target, std::string_view method) {
    if (method.empty()) return false;
    bool any = false;
    bool bound = false;
    for (size_t i = 0; i < target.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(target.components_[i].get());
        if (!b || !plainMethod(*b, method)) continue;
        bound = true;
        // The call stands left of the ||, or the first success would keep later behaviours from
        // being called. A removed behaviour that binds the name sets bound but not any: no call,
        // and no miss reported.
        any = callIfPresent(*b, method) || any;
    }
    if (!bound && missObserver_) missObserver_(target, method);
    return any;
}

void World::reportFault(const Object* where, std::string_view method, const std::string& what) {
    // Gives a line such as "Player.update: text", or "(world).loadScene: text" when no object is
    // involved.
    std::string text = (where ? where->name() : std::string("(world)")) + "." + std::string(method) + ": " + what;
    emit({.type = EventType::Fault, .name = text});
}

// ---- log and events ------------------------------------------------------

void World::log(const std::string& text) { emit({.type = EventType::Log, .name = text}); }

void World::logError(const std::string& text) {
    emit({.type = EventType::Log, .name = text, .severity = Severity::Error});
}

void World::emit(Event e) {
    // Overwrites whatever the caller put in these two fields, so events carry the world's own
    // clock.
    e.frame = time_.frame;
    e.t = time_.time;
    events_.raise(e);
}

// ---- screen and application ---------------------------------------------

void World::setOrientation(ScreenOrientation o) {
    // Passed on every time: the device may have turned without telling us.
    orientation_ = o;
    app().setOrientation(o);
}

void World::setFullScreen(bool on) {
    fullScreen_ = on;
    app().setFullScreen(on);
}

void World::setCursorVisible(bool on) {
    // Unlike the two setters above, this passes on changes only. The flag starts as true, so a
    // first call with true does not reach the application.
    if (cursorVisible_ == on) return;
    cursorVisible_ = on;
    app().setCursorVisible(on);
}

void World::quit() {
    // step() does not look at this flag; the code driving the loop can read it through
    // quitRequested().
    quitRequested_ = true;
    emit({.type = EventType::Quit});
    app().quit();
}

void World::openUrl(const std::string& url) {
    emit({.type = EventType::Url, .name = url});
    app().openUrl(url);
}

// ---- scenes --------------------------------------------------------------

void World::registerScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }

bool World::hasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

void World::loadScene(int buildIndex) {
    emit({.type = EventType::Load, .index = buildIndex});
    // A later request in the same frame replaces this one, though both send a Load event.
    pendingLoad_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
    emit({.type = EventType::Load, .index = buildIndex});
    // Leaves pendingLoad_ alone: a request made earlier is still carried out at the end of the
    // next frame.
    performLoad(buildIndex);
}

void World::performLoad(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        // An unknown index leaves the current scene untouched.
        reportFault(nullptr, "loadScene", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    SceneBuilder builder = it->second;  // the builder may re-register scenes
    // Only roots are asked whether they survive; children share the fate of their root.
    for (Object* r : roots())
        if (!r->survivesLoads()) destroyNow(*r);
    advance(Phase::SceneUnload);
    buildScene(buildIndex, builder);
}

void World::buildScene(int buildIndex, const SceneBuilder& builder) {
    building_ = true;
    built_.clear();
    bool ok = guard(nullptr, "scene " + std::to_string(buildIndex), [&] { builder(*this); });
    // Still inside the build, so components that a system adds in this phase wait for the common
    // wake-up too.
    advance(Phase::SceneBuilt);
    building_ = false;
    sceneIndex_ = buildIndex;
    emit({.type = EventType::Scene, .index = buildIndex});
    // After a failed build the index and the Scene event are set all the same, but the objects
    // made so far are not woken here.
    if (!ok) return;
    // Every object of the new scene exists before the first one wakes.
    std::vector<Object*> made = std::move(built_);
    // Starts from roots alone, because awakeTree() walks down to the children itself.
    for (Object* o : made)
        if (get(o->id()) == o && !o->parent_) awakeTree(*o);
}

// ---- destruction ---------------------------------------------------------

void World::forget(Component& c) {
    // Must run before the component is deleted, as the cast and the systems still need it whole.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        scheduler_.dropOwner(*b);
        eraseValue(behaviours_, b);
    }
    std::erase(toRemove_, &c);
    for (const auto& s : systems_) s->forget(c);
}

void World::destroyNow(Object& o) {
    // Counts down because each child detaches itself from this list as it goes: with three
    // children, 2, 1 and 0 stay valid indices.
    for (size_t i = o.children_.size(); i-- > 0;) destroyNow(*o.children_[i]);
    // Every behaviour hears onDisable while the whole object is still there;
    // whatever those calls queue for its components is forgotten with them.
    for (size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) deliverDisable(*b);
    for (size_t i = 0; i < o.components_.size(); ++i) forget(*o.components_[i]);
    o.detachFromParent();
    auto it = byName_.find(o.name());
    if (it != byName_.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) byName_.erase(it);
    }
    std::erase(toDestroy_, &o);
    ObjectId id = o.id();
    Slot& slot = slots_[id.index];
    // Taken out of the slot first, so get() returns null for this id while destructors run. The
    // reset comes last because a destructor that creates an object may reuse this slot or grow
    // slots_, leaving the reference `slot` invalid.
    std::unique_ptr<Object> dying = std::move(slot.object);
    ++slot.generation;
    freeSlots_.push_back(id.index);
    --live_;
    dying.reset();
}

void World::endOfFrame() {
    // Rereads the list each time, so objects that an onDisable asks to destroy go in this same
    // frame.
    while (!toDestroy_.empty()) {
        Object* o = toDestroy_.front();
        destroyNow(*o);  // removes itself (and its children) from toDestroy_
    }
    // Moved out because an onDisable below may queue further removals; those wait for the next
    // frame's end.
    std::vector<Component*> removals = std::move(toRemove_);
    toRemove_.clear();
    for (Component* c : removals) {
        Object& o = *c->owner_;
        if (auto* b = dynamic_cast<Behaviour*>(c)) deliverDisable(*b);
        forget(*c);
        std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    advance(Phase::FrameEnd);
    scheduler_.sweep();
    if (pendingLoad_) {
        int index = *pendingLoad_;
        // Cleared before the load, so a loadScene() from an awake of the new scene is kept for the
        // next frame instead of being wiped.
        pendingLoad_.reset();
        performLoad(index);
    }
}

// ---- the frame -----------------------------------------------------------

void World::runStarts() {
    // The size is reread, so a behaviour attached by a start() can start in this pass. One that is
    // not live is passed over and gets its start once it is.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->live_ || b->removed_) continue;
        b->started_ = true;
        guard(&b->object(), "start", [&] { b->start(); });
    }
}

void World::runUpdates() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // The started_ test keeps a behaviour attached during this loop from being updated before
        // its start, which comes next frame.
        if (!b->started_ || !b->live_ || b->removed_) continue;
        guard(&b->object(), "update", [&] { b->update(); });
    }
}

void World::step(float dt, double realDt) {
    time_.deltaTime = dt;
    // Game and real time advance separately: step(0.5f, 1.0) adds 0.5 to one and 1.0 to the other.
    time_.time += dt;
    time_.realTime += realDt;
    time_.realDeltaTime = realDt;
    // Runs before the input changes over, so start() still sees the previous frame's input.
    runStarts();
    input_ = std::move(nextInput_);
    // Prepares the next frame in case setInput() is not called: position and held state carry
    // over, the fields not copied return to their defaults. A finger that began at some point
    // becomes Stationary there, and an ended one is dropped.
    nextInput_ = InputState{};
    nextInput_.pointer = input_.pointer;
    nextInput_.pointerHeld = input_.pointerHeld;
    nextInput_.pointerFinger = input_.pointerHeld ? input_.pointerFinger : kMousePointer;
    for (const Touch& t : input_.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            nextInput_.touches.push_back({t.fingerId, t.position, TouchPhase::Stationary});
    nextInput_.multiTouch = input_.multiTouch;
    runUpdates();
    advance(Phase::Pointer);
    advance(Phase::Triggers);
    advance(Phase::Tweens);
    scheduler_.runDelayedCalls();
    scheduler_.runRoutines();
    advance(Phase::Animate);
    endOfFrame();
    // Raised last, so events of the first step, including those of a load at its end, carry frame
    // 0.
    ++time_.frame;
}

}  // namespace eng
