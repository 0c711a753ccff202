/*
 * Tweens are stepped by hand through Update, or through the world's Tick, and the values they
 * write are compared with results worked out on paper. Most tests share one fixture whose linear
 * helper animates a single float, so progress is simply elapsed time over duration. The rest
 * covers handle lifetime, looping, sequences and the easing curves.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine::tween {
namespace {

struct TweensTest : ::testing::Test {
  scene::World world;
  // Declared after world because members are initialized in order and this reference is obtained
  // from it.
  Tweens& tweens = Tweens::For(world);
  float value = 0.0f;

  // Every tween made here reads and writes the same value, so a test running two at once can rely
  // on their handles but not on the number.
  Tween MakeLinear(float end, float duration) {
    return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweensTest, ReachesItsEndOnceAndRunsOnCompleteOnce) {
  int completed = 0;
  Tween t = MakeLinear(10.0f, 1.0f).OnComplete([&] { ++completed; });
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // 1.1 s have now passed on a 1 s tween; the value stops at 10 instead of running on to 11.
  tweens.Update(0.6f, 0.6f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());  // auto-killed
}

TEST_F(TweensTest, DelayWaitsAndStartValueIsReadWhenItStarts) {
  MakeLinear(10.0f, 1.0f).SetDelay(0.5f);
  value = 2.0f;
  tweens.Update(0.4f, 0.4f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  value = 4.0f;  // changed during the delay: the tween starts from here
  tweens.Update(0.1f, 0.1f);
  // The delay ends at 0.4 + 0.1 = 0.5 s, then half the duration runs from 4 to 10, giving 7. A
  // start value read at creation would be 0 and give 5.
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweensTest, UnscaledTweensRunAtTimeScaleZero) {
  float unscaled = 0.0f;
  tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  MakeLinear(1.0f, 1.0f);
  world.GetTime().SetTimeScale(0.0f);
  // 30 ticks of 1/60 s are half a second of unscaled time, while the scaled tween gets none.
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60.0);
  EXPECT_NEAR(unscaled, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweensTest, KillingAFinishedTweenNeverTouchesTheOneReusingItsSlot) {
  Tween first = MakeLinear(1.0f, 0.1f);
  tweens.Update(1.0f, 1.0f);
  ASSERT_FALSE(first.IsActive());
  Tween second = MakeLinear(5.0f, 1.0f);
  // first is a stale handle by now; calls on it have to do nothing, even if second occupies the
  // same storage.
  first.Kill();
  first.Pause();
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(second.IsPlaying());
}

TEST_F(TweensTest, KillWithOrWithoutCompleting) {
  int completed = 0;
  Tween a = MakeLinear(10.0f, 1.0f).OnComplete([&] { ++completed; });
  tweens.Update(0.2f, 0.2f);
  a.Kill();
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(value, 2.0f);
  Tween b = MakeLinear(20.0f, 1.0f).OnComplete([&] { ++completed; });
  // Completing on kill jumps to the end value and runs the callback without any Update. The count
  // is 1 because the plain Kill of a added nothing.
  b.Kill(true);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(value, 20.0f);
}

TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedDiesWithoutCallbacks) {
  auto go = scene::GameObject::Create(world, "target");
  int completed = 0;
  Tween t = MakeLinear(10.0f, 1.0f).SetTarget(scene::Ref<scene::Object>(go.Get())).OnComplete([&] {
    ++completed;
  });
  scene::Object::DestroyImmediate(go);
  tweens.Update(2.0f, 2.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweensTest, KillByTargetReachesOnlyItsTweens) {
  auto a = scene::GameObject::Create(world, "a");
  auto b = scene::GameObject::Create(world, "b");
  Tween ta = MakeLinear(1.0f, 1.0f).SetTarget(scene::Ref<scene::Object>(a.Get()));
  Tween tb = MakeLinear(1.0f, 1.0f).SetTarget(scene::Ref<scene::Object>(b.Get()));
  EXPECT_EQ(tweens.Kill(scene::Ref<scene::Object>(a.Get())), 1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweensTest, LoopsYoyoBackwardsAndRestart) {
  Tween t = MakeLinear(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
  // One second goes forward to 10 and the remaining half second comes back to 5. The next step
  // passes the end of the second loop, which leaves the value at its start.
  tweens.Update(1.5f, 1.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);  // half way back
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsActive());

  // Without auto-kill a finished tween stops playing but stays active, which is what lets it be
  // reversed and restarted below.
  Tween r = MakeLinear(10.0f, 1.0f).SetAutoKill(false);
  tweens.Update(1.0f, 1.0f);
  EXPECT_TRUE(r.IsActive());
  EXPECT_FALSE(r.IsPlaying());
  r.PlayBackwards();
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  r.Restart();
  // Restart writes the start value at once, before the next Update.
  EXPECT_FLOAT_EQ(value, 0.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweensTest, SnappingRoundsValues) {
  MakeLinear(10.0f, 1.0f).SetSnapping(true);
  // 0.26 of the way to 10 is 2.6, which rounds to 3; truncation would give 2.
  tweens.Update(0.26f, 0.26f);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweensTest, SequencePlaysInOrderAndCallsBack) {
  float other = 0.0f;
  std::vector<std::string> order;
  Sequence s = tweens.NewSequence();
  s.Append(MakeLinear(1.0f, 1.0f).OnComplete([&] { order.push_back("first"); }))
      .Append(tweens.To([&] { return other; }, [&](float v) { other = v; }, 2.0f, 1.0f)
                  .SetEase(Ease::Linear))
      .AppendCallback([&] { order.push_back("callback"); });
  s.OnComplete([&] { order.push_back("done"); });
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(other, 0.0f);
  // This step crosses from the first child to the second at 1 s. The 0.5 s left over carries into
  // the second, so other is already half way to 2.
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FLOAT_EQ(other, 1.0f);
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(other, 2.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "callback", "done"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, ZeroDurationEndsAtOnce) {
  int completed = 0;
  MakeLinear(3.0f, 0.0f).OnComplete([&] { ++completed; });
  // A step of zero time is enough to finish it, so progress cannot depend on dividing by the
  // duration.
  tweens.Update(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completed, 1);
}

TEST(Ease, EndsAreFixedAndNamesRead) {
  // OutBack overshoots and OutBounce rebounds on the way, yet both must land exactly on 1.
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
  }
  EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
  EXPECT_THROW(EaseFromName("Wobbly"), std::runtime_error);
}

}  // namespace
}  // namespace engine::tween

namespace engine::tween {
namespace {

TEST_F(TweensTest, ASequenceKilledByItsOwnChildsCallbackStopsCleanly) {
  Sequence s = tweens.NewSequence();
  Sequence* self = &s;
  s.Append(MakeLinear(1.0f, 0.1f).OnComplete([self] {
     self->Kill();
   })).Append(MakeLinear(2.0f, 0.1f));
  // The first child ends at 0.1 s, so its callback kills the sequence in the middle of this step,
  // with 0.05 s left for the second child. A count of zero shows that child was not left behind.
  tweens.Update(0.15f, 0.15f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  tweens.Update(1.0f, 1.0f);
}

}  // namespace
}  // namespace engine::tween
