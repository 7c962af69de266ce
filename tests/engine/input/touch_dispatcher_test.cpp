// Touch dispatch on a small tree: topmost first, fall-through, what can be hit, focus, modal
// barriers and objects that go away in the middle of a touch.
#include "engine/input/touch_dispatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/probe.hpp"

namespace pk {
namespace {

using testing::probe;

// Turns a phase into the word used in the log entries, so the tests compare plain strings such as
// "a:began". The "?" is reached only by a value outside the four named phases.
const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

// Fixture with two sibling groups under one root. Listeners append to `log` in the order they are
// called, so comparing the whole vector checks both who heard a touch and in what order. The
// dispatcher is given a raw pointer to the root, and the shared pointers here keep the tree alive
// during a test.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<Group>();
    back = std::make_shared<Group>();
    front = std::make_shared<Group>();
    root->insert(back);
    // Insertion order is stacking order: `front` goes in last and therefore lies above `back`. The
    // expected logs of nearly every overlap test rest on this.
    root->insert(front);
    d.setRoot(root.get());
  }
  // Makes `obj` log every touch as "<name>:<phase>" and answer `result`.
  void listen(DisplayObject& obj, const std::string& name, bool result = true) {
    // `name` and `result` are captured by value because the listener outlives this call. Assigning
    // replaces whatever listener the object had before.
    obj.touchListener = [this, name, result](TouchEvent& e) {
      log.push_back(name + ":" + phaseName(e.phase));
      return result;
    };
  }
  // Sends one event through the dispatcher and returns its answer, true when somebody handled the
  // touch. Calls that leave out `id` all belong to touch 0, so focus taken in one call is still in
  // force in the next.
  bool touch(TouchPhase phase, float x, float y, int id = 0) {
    TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.id = id;
    return d.dispatch(e);
  }
  TouchDispatcher d;
  std::shared_ptr<Group> root, back, front;
  std::vector<std::string> log;
};

TEST_F(Dispatch, TheTopmostListenerGetsTheTouchFirstAndFallThroughStopsWhenHandled) {
  auto low = probe(back.get(), 100, 100);
  auto mid = probe(front.get(), 100, 100);
  // Same group and same spot as `mid`, but inserted later, so it is asked first. Its false passes
  // the touch to `mid`, whose true ends the walk before `low`.
  auto top = probe(front.get(), 100, 100);
  listen(*low, "low");
  listen(*mid, "mid", true);
  listen(*top, "top", false);  // lets it fall through
  EXPECT_TRUE(touch(TouchPhase::Began, 100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "mid:began"}));
}

TEST_F(Dispatch, NobodyTakingItReportsUnhandled) {
  auto a = probe(back.get(), 100, 100);
  listen(*a, "a", false);
  EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
  EXPECT_FALSE(touch(TouchPhase::Began, 500, 500));  // off every object
  EXPECT_EQ(log, std::vector<std::string>{"a:began"});
}

TEST_F(Dispatch, ObjectsWithoutListenersAreTransparentToTouches) {
  auto low = probe(back.get(), 100, 100);
  probe(front.get(), 100, 100);  // on top, not listening
  listen(*low, "low");
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log, std::vector<std::string>{"low:began"});
}

// One row of the hit rule. `groupVisible` applies to the parent group of the tested object, and
// `hit` says whether that object or the one beneath it must get the touch.
struct HitCase {
  const char* what;
  float alpha;
  bool visible;
  bool hitTestable;
  bool groupVisible;
  bool hit;
};

class HitRule : public Dispatch, public ::testing::WithParamInterface<HitCase> {};

// Both objects listen at the same point, so a miss shows up as "below:began" and not as silence.
// Exactly one entry is expected either way, because each listener handles what it gets.
TEST_P(HitRule, DecidesWhoIsTouched) {
  const auto& c = GetParam();
  auto below = probe(back.get(), 100, 100);
  auto obj = probe(front.get(), 100, 100);
  listen(*below, "below");
  listen(*obj, "obj");
  obj->alpha = c.alpha;
  obj->visible = c.visible;
  obj->hitTestable = c.hitTestable;
  front->visible = c.groupVisible;
  touch(TouchPhase::Began, 100, 100);
  // Must be an ASSERT: the next line reads log[0], which does not exist if nobody was touched.
  ASSERT_EQ(log.size(), 1u) << c.what;
  EXPECT_EQ(log[0], c.hit ? "obj:began" : "below:began") << c.what;
}

// The fields run: description, alpha, visible, hitTestable, groupVisible, hit. hitTestable
// overrides both the object's own invisibility and alpha 0; the hidden-group row leaves it off, so
// that combination is not covered. Tests are named by index because the descriptions contain
// spaces, which gtest names may not.
INSTANTIATE_TEST_SUITE_P(
    Alpha, HitRule,
    ::testing::Values(HitCase{"opaque", 1, true, false, true, true},
                      HitCase{"alpha 0 is not hit", 0, true, false, true, false},
                      HitCase{"alpha 0.01 is hit", 0.01f, true, false, true, true},
                      HitCase{"hidden is not hit", 1, false, false, true, false},
                      HitCase{"hidden but hit-testable is hit", 1, false, true, true, true},
                      HitCase{"alpha 0 but hit-testable is hit", 0, true, true, true, true},
                      HitCase{"inside a hidden group is not hit", 1, true, false, false, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Dispatch, AGroupListenerHearsTouchesOnItsChildren) {
  auto g = std::make_shared<Group>();
  front->insert(g);
  auto child = probe(g.get(), 300, 300);
  listen(*g, "group");
  touch(TouchPhase::Began, 300, 300);
  touch(TouchPhase::Began, 100, 100);  // beside the child: not the group
  EXPECT_EQ(log, std::vector<std::string>{"group:began"});
  // The child now listens but declines, so the touch climbs from it to the group: innermost first,
  // then the parent.
  listen(*child, "child", false);
  log.clear();
  touch(TouchPhase::Began, 300, 300);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began"}));
}

// Neither listener takes the focus, so each event is hit-tested afresh at its own position, and
// `b` hears a move without ever having had a "began".
TEST_F(Dispatch, WithoutFocusLaterPhasesGoToWhateverIsUnderTheFinger) {
  auto a = probe(back.get(), 100, 100);
  auto b = probe(back.get(), 400, 100);
  listen(*a, "a");
  listen(*b, "b");
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 400, 100);
  touch(TouchPhase::Ended, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:moved", "b:ended"}));
}

TEST_F(Dispatch, AFocusedTouchGoesToItsHolderAloneUntilItEnds) {
  auto a = probe(back.get(), 100, 100);
  auto b = probe(front.get(), 400, 100);
  listen(*b, "b");
  a->touchListener = [&](TouchEvent& e) {
    log.push_back(std::string("a:") + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) e.setFocus(e.target);
    return true;
  };
  touch(TouchPhase::Began, 100, 100, 7);
  EXPECT_EQ(d.focus(7), a.get());
  touch(TouchPhase::Moved, 400, 100, 7);  // over b: still a's
  touch(TouchPhase::Ended, 400, 100, 7);
  // The end of the touch drops the focus by itself; the listener of `a` never releases it.
  EXPECT_EQ(d.focus(7), nullptr);
  touch(TouchPhase::Moved, 400, 100, 7);  // a new, free touch on b
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "a:ended", "b:moved"}));
}

TEST_F(Dispatch, FocusIsPerTouchId) {
  auto a = probe(back.get(), 100, 100);
  auto b = probe(back.get(), 400, 100);
  for (auto* o : {a.get(), b.get()}) {
    const std::string name = o == a.get() ? "a" : "b";
    // `name` is copied into the listener since the loop variable is gone after each pass.
    o->touchListener = [this, name](TouchEvent& e) {
      log.push_back(name + std::to_string(e.id) + ":" + phaseName(e.phase));
      if (e.phase == TouchPhase::Began) e.setFocus(e.target);
      return true;
    };
  }
  touch(TouchPhase::Began, 100, 100, 1);
  touch(TouchPhase::Began, 400, 100, 2);
  // The fingers swap places: touch 1 is now over `b` and touch 2 over `a`. Going by position would
  // log "b1:moved" and "a2:moved".
  touch(TouchPhase::Moved, 400, 100, 1);
  touch(TouchPhase::Moved, 100, 100, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1:began", "b2:began", "a1:moved", "b2:moved"}));
}

TEST_F(Dispatch, SetFocusNullReleases) {
  auto a = probe(back.get(), 100, 100);
  auto b = probe(back.get(), 400, 100);
  listen(*b, "b");
  a->touchListener = [&](TouchEvent& e) {
    log.push_back(std::string("a:") + phaseName(e.phase));
    // Any phase but "began" releases. The move that triggers the release has already been
    // delivered to `a`; only the next one is hit-tested again and finds `b`.
    e.setFocus(e.phase == TouchPhase::Began ? e.target : nullptr);
    return true;
  };
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 400, 100);  // still a's; a lets go here
  touch(TouchPhase::Moved, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "b:moved"}));
}

TEST_F(Dispatch, ARemovedHolderLetsGoOfItsTouch) {
  auto a = probe(front.get(), 100, 100);
  auto b = probe(back.get(), 100, 100);
  listen(*b, "b");
  a->touchListener = [&](TouchEvent& e) {
    log.push_back(std::string("a:") + phaseName(e.phase));
    e.setFocus(e.target);
    return true;
  };
  touch(TouchPhase::Began, 100, 100);
  a->removeSelf();
  // The focus is gone as soon as the holder leaves the tree, with no event in between. The holder
  // hears no "cancelled", and the "ended" goes to what now lies under the finger.
  EXPECT_EQ(d.focus(0), nullptr);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:ended"}));
}

TEST_F(Dispatch, TakingTheFocusFromAChildCancelsTheChildsTouch) {
  // A scroll view's child decides the touch is a drag and hands it to the view.
  auto view = std::make_shared<Group>();
  front->insert(view);
  auto child = probe(view.get(), 100, 100);
  listen(*view, "view");
  child->touchListener = [&](TouchEvent& e) {
    log.push_back(std::string("child:") + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) e.setFocus(e.target);
    if (e.phase == TouchPhase::Cancelled) e.setFocus(nullptr);  // must not undo the hand-over
    if (e.phase == TouchPhase::Moved) {
      e.setFocus(view.get());
      // Logged after setFocus returns, so the expected order "handed", "child:cancelled" shows
      // that the cancel is not delivered from inside setFocus.
      log.push_back("handed");
    }
    return true;
  };
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 120, 100);
  touch(TouchPhase::Moved, 900, 900);  // far off: the view holds it
  touch(TouchPhase::Ended, 900, 900);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "child:moved", "handed",
                                           "child:cancelled", "view:moved", "view:ended"}));
}

TEST_F(Dispatch, ANewTouchOnAStillHeldIdCancelsTheOldOne) {
  // The window lost the "up" of the last touch: the old holder must not stay pressed.
  auto a = probe(back.get(), 100, 100);
  auto b = probe(back.get(), 400, 100);
  for (auto* o : {a.get(), b.get()}) {
    const std::string name = o == a.get() ? "a" : "b";
    o->touchListener = [this, name](TouchEvent& e) {
      log.push_back(name + ":" + phaseName(e.phase));
      if (e.phase == TouchPhase::Began) e.setFocus(e.target);
      return true;
    };
  }
  touch(TouchPhase::Began, 100, 100);
  // Same id as the touch still held by `a`. The old holder must hear "cancelled" before the new
  // touch is delivered, and although it does not release the focus itself, `b` ends up as the
  // holder.
  touch(TouchPhase::Began, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled", "b:began"}));
  EXPECT_EQ(d.focus(0), b.get());
}

TEST_F(Dispatch, AModalBarrierBlocksEverythingBeneathEvenWhereItHasNothing) {
  auto scene = probe(back.get(), 100, 100);
  auto overlayButton = probe(front.get(), 600, 600);
  listen(*scene, "scene");
  listen(*overlayButton, "button");
  // `front` becomes the barrier, so everything stacked below it, here all of `back`, is cut off.
  // Objects inside `front` stay touchable.
  d.addBarrier(front.get());
  touch(TouchPhase::Began, 100, 100);  // only the scene is there
  touch(TouchPhase::Began, 600, 600);
  EXPECT_EQ(log, std::vector<std::string>{"button:began"});
  // The candidate list itself is empty at the scene's spot: the barrier works when candidates are
  // gathered, not by swallowing the event later.
  EXPECT_EQ(d.candidatesAt({100, 100}).size(), 0u);
  d.removeBarrier(front.get());
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log.back(), "scene:began");
}

// A barrier limits who can be found by position. A touch already held skips that search, so its
// holder still gets the "ended" and is not left pressed.
TEST_F(Dispatch, AFocusedTouchStillReachesItsHolderUnderABarrier) {
  auto scene = probe(back.get(), 100, 100);
  scene->touchListener = [&](TouchEvent& e) {
    log.push_back(std::string("scene:") + phaseName(e.phase));
    e.setFocus(e.target);
    return true;
  };
  touch(TouchPhase::Began, 100, 100);
  d.addBarrier(front.get());  // an overlay opens mid-drag
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
}

// Unlike a barrier, an excluded group lets touches through to what lies beneath: first `b` gets
// the touch, and once the exclusion is lifted `a`, on top, takes it again.
TEST_F(Dispatch, ExcludedSubtreesTakeNoTouches) {
  auto a = probe(front.get(), 100, 100);
  auto b = probe(back.get(), 100, 100);
  listen(*a, "a");
  listen(*b, "b");
  d.addExcluded(front.get());
  touch(TouchPhase::Began, 100, 100);
  d.removeExcluded(front.get());
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began"}));
}

TEST_F(Dispatch, AListenerMayRemoveObjectsInTheMiddleOfTheWalk) {
  auto low = probe(back.get(), 100, 100);
  auto top = probe(front.get(), 100, 100);
  listen(*low, "low");
  top->touchListener = [&](TouchEvent&) {
    log.push_back("top");
    top->removeSelf();
    low->removeSelf();
    // Returning false sends the walk on towards `low`, which was under the finger when the touch
    // began but has just left the tree. It must be skipped, leaving the touch unhandled.
    return false;
  };
  EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
  EXPECT_EQ(log, std::vector<std::string>{"top"});
}

TEST_F(Dispatch, TheEventNamesItsTargetAndPosition) {
  auto a = probe(back.get(), 100, 100);
  DisplayObject* seen = nullptr;
  float sx = 0;
  a->touchListener = [&](TouchEvent& e) {
    seen = e.target;
    sx = e.x;
    return true;
  };
  // Touches 20 units right of the probe's own x of 100, so the check on `sx` tells the finger's
  // position from the object's.
  touch(TouchPhase::Began, 120, 100);
  EXPECT_EQ(seen, a.get());
  EXPECT_EQ(sx, 120);
}

}  // namespace
}  // namespace pk
