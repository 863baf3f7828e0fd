// The player poses only when the skeleton is read. Each case plays the same actions on a figure posed
// eagerly every frame (Apply and UpdateWorldTransform, as the components used to) and on the player,
// and requires the player's skeleton to be exactly the eager one whenever it is read.
#include <gtest/gtest.h>

#include <functional>

#include "AnimFixtures.h"
#include "engine/anim/SkeletonPlayer.h"

namespace {

using engine::anim::AnimationState;
using engine::anim::Skeleton;
using engine::anim::SkeletonPlayer;

constexpr float kFrame = 1.0f / 30.0f;
// Sixty frames of 1/30 s make two seconds: a looping one-second animation gets past its first
// pass, while the three-second "keys" stays within it.
constexpr int kFrames = 60;

/// What game code reaches of a figure.
class Figure {
public:
    virtual ~Figure() = default;
    virtual AnimationState& state() = 0;
    /// Reading or changing the skeleton, as game code does through the component's skeleton().
    virtual Skeleton& skeleton() = 0;
    virtual void SetScaleX(float value) = 0;
    /// The component's Update and LateUpdate.
    virtual void Frame(float dt) = 0;
};

// The reference figure. It applies the animation and recomputes the world matrices in every frame,
// whether or not anyone looks, so its skeleton shows what the lazy one must arrive at.
class EagerFigure : public Figure {
public:
    explicit EagerFigure(const std::shared_ptr<engine::anim::SkeletonData>& data, const char* animation)
        : skeleton_(data), state_(data) {
        // An empty name leaves the track empty. Pose still runs, so the setup pose has its world
        // matrices before the first frame.
        if (*animation) state_.SetAnimation(0, animation, true);
        Pose();
    }
    AnimationState& state() override { return state_; }
    Skeleton& skeleton() override { return skeleton_; }
    // Only the scale is set here; the animation is next applied by Frame.
    void SetScaleX(float value) override { skeleton_.SetScaleX(value); }
    void Frame(float dt) override {
        state_.Update(dt);
        Pose();
    }

private:
    void Pose() {
        state_.Apply(skeleton_);
        skeleton_.UpdateWorldTransform();
    }
    Skeleton skeleton_;
    AnimationState state_;
};

// The figure under test, driven through the player. Both accessors ask the player at each call
// instead of keeping a reference, because asking for the skeleton is the read that makes it pose.
class LazyFigure : public Figure {
public:
    explicit LazyFigure(const std::shared_ptr<engine::anim::SkeletonData>& data, const char* animation) {
        player_.Build({data, "", animation, true, false}, "lazy");
    }
    AnimationState& state() override { return *player_.state(); }
    Skeleton& skeleton() override { return *player_.skeleton(); }
    void SetScaleX(float value) override { player_.SetScaleX(value); }
    // Time moves before the pose is requested, in the same order as the eager figure.
    void Frame(float dt) override {
        player_.Advance(dt);
        player_.Pose();
    }

private:
    SkeletonPlayer player_;
};

// Compares with exact equality, not a tolerance: putting the work off must not change a single bit
// of rounding. The world matrices are compared too, so a bone whose local values were updated
// without its matrix is caught.
void ExpectSamePose(const Skeleton& eager, const Skeleton& lazy) {
    // Leaves the function when the counts differ, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(eager.bones().size(), lazy.bones().size());
    for (size_t i = 0; i < eager.bones().size(); ++i) {
        const auto& e = eager.bones()[i];
        const auto& l = lazy.bones()[i];
        SCOPED_TRACE("bone " + e.data->name);
        EXPECT_EQ(l.x, e.x);
        EXPECT_EQ(l.y, e.y);
        EXPECT_EQ(l.rotation, e.rotation);
        EXPECT_EQ(l.scaleX, e.scaleX);
        EXPECT_EQ(l.scaleY, e.scaleY);
        const float ew[] = {e.world.a, e.world.b, e.world.c, e.world.d, e.world.tx, e.world.ty};
        const float lw[] = {l.world.a, l.world.b, l.world.c, l.world.d, l.world.tx, l.world.ty};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(lw[k], ew[k]) << "world matrix entry " << k;
    }
    ASSERT_EQ(eager.slots().size(), lazy.slots().size());
    for (size_t i = 0; i < eager.slots().size(); ++i) {
        const auto& e = eager.slots()[i];
        const auto& l = lazy.slots()[i];
        SCOPED_TRACE("slot " + e.data->name);
        EXPECT_EQ(l.attachmentName, e.attachmentName);
        // The name alone isn't enough: "open" is one sprite in the default skin and another in
        // "gloved". Both figures are built from the same data, so the attachments can be compared
        // directly.
        EXPECT_EQ(l.attachment, e.attachment);
        EXPECT_EQ(l.color.r, e.color.r);
        EXPECT_EQ(l.color.a, e.color.a);
    }
    EXPECT_EQ(lazy.scaleX(), eager.scaleX());
}

// Update steps run before the figures' Frame and are posed in that same frame. EndOfFrame steps
// run after it, so the next Frame is the first to advance over them.
enum class When { Update, EndOfFrame };

struct Step {
    int frame;
    When when;
    /// Null: game code reads the skeleton here (both poses are compared).
    std::function<void(Figure&)> act;
};

struct Case {
    const char* name;
    const char* animation;
    std::vector<Step> steps;
};

// Found by gtest through the namespace of Case; failures then print the case's name instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Step Read(int frame, When when = When::EndOfFrame) { return {frame, when, nullptr}; }

std::vector<Case> Cases() {
    // Returns an action rather than performing it, because each action has to run once on each
    // figure. The captures are copies, as the action outlives this call. The mix is set on the
    // returned entry, and a refused name gives a null entry, which is skipped.
    auto set = [](int track, const char* name, bool loop, float mix = 0) {
        return [=](Figure& f) {
            if (auto e = f.state().SetAnimation(track, name, loop)) e->SetMixDuration(mix);
        };
    };
    auto clear = [](int track) { return [=](Figure& f) { f.state().ClearTrack(track); }; };
    // Frames convert to time at 1/30 s each: a 0.5 s mix begun at frame 10 takes 15 frames, so a
    // read at 14 falls inside it and one at 30 well after. Every case also gets a read after the
    // last frame, so a case without reads checks that a long unread stretch still ends in the
    // right pose.
    return {
        {"SingleAnimation", "keys", {Read(17)}},
        {"SingleAnimationNeverReadUntilTheEnd", "keys", {}},
        {"CrossfadeReadMidway", "keys", {{10, When::Update, set(0, "lift", true, 0.5f)}, Read(14), Read(30)}},
        {"CrossfadeNeverReadDuringIt", "keys", {{10, When::Update, set(0, "lift", true, 0.5f)}}},
        {"CrossfadeOverASecondTrack",
         "keys",
         {{3, When::Update, set(1, "short", true)}, {12, When::Update, set(1, "lift", true, 0.4f)}}},
        {"ReplacedAtOnce", "keys", {{10, When::Update, set(0, "lift", true)}, Read(20)}},
        {"SameAnimationSetAgain",
         "keys",
         {{9, When::Update, set(0, "keys", true)}, {20, When::Update, set(0, "keys", true)}}},
        {"TrackClearedKeepsItsPose", "keys", {{12, When::Update, clear(0)}}},
        {"TrackClearedAtTheEndOfAFrame", "keys", {{12, When::EndOfFrame, clear(0)}, Read(30)}},
        {"UpperTrackClearedKeepsItsPose",
         "keys",
         {{2, When::Update, set(1, "lift", true)}, {11, When::Update, clear(1)}, Read(25)}},
        {"ClearedThenAnotherAnimation",
         "keys",
         {{8, When::Update, clear(0)}, {15, When::Update, set(0, "lift", true)}}},
        {"EmptyAnimationMixesBackToSetup",
         "keys",
         {{9, When::Update, [](Figure& f) { f.state().SetEmptyAnimation(0, 0.3f); }}}},
        {"QueuedAfterAOneShot",
         "",
         {{0, When::Update, set(0, "short", false)},
          {0, When::Update, [](Figure& f) { f.state().AddAnimation(0, "keys", true, 0); }},
          {5, When::Update,
           [](Figure& f) { f.state().AddAnimation(0, "lift", false, 0.5f)->SetMixDuration(0.2f); }}}},
        {"SkinChanged",
         "grab",
         {{10, When::Update, [](Figure& f) { f.skeleton().SetSkin("gloved"); }},
          Read(12),
          {25, When::EndOfFrame, [](Figure& f) { f.skeleton().SetSkin("default"); }}}},
        {"AttachmentSetByGameCode",
         "keys",
         {{6, When::Update, [](Figure& f) { f.skeleton().SetAttachment("hand", "fist"); }},
          {20, When::EndOfFrame, set(1, "grab", true)},
          {30, When::EndOfFrame, [](Figure& f) { f.skeleton().SetAttachment("hand", ""); }},
          Read(30)}},
        {"BoneMovedByGameCode",
         "lift",
         {{7, When::Update, [](Figure& f) { f.skeleton().FindBone("upper")->rotation = 40; }},
          {7, When::EndOfFrame, [](Figure& f) { f.skeleton().FindBone("lower")->x = 3; }},
          Read(7),
          Read(8)}},
        {"BoneReadByGameCodeEveryFrame", "keys",
         [] {
             // Even frames read after Frame and odd ones before it, so the reads come in pairs:
             // after frame 0 and before frame 1, after 2 and before 3. Nothing advances within a
             // pair, which checks that a repeated read changes nothing; two frames advance between
             // pairs.
             std::vector<Step> reads;
             for (int i = 0; i < kFrames; ++i)
                 reads.push_back(Read(i, i % 2 ? When::Update : When::EndOfFrame));
             return reads;
         }()},
        {"FacingTurnedAtTheEndOfAFrame",
         "keys",
         {{5, When::EndOfFrame, [](Figure& f) { f.SetScaleX(-1); }},
          Read(5),
          {9, When::EndOfFrame, [](Figure& f) { f.SetScaleX(-1); }},
          {14, When::Update, [](Figure& f) { f.SetScaleX(1); }},
          Read(14, When::Update)}},
    };
}

class LazyPose : public testing::TestWithParam<Case> {};

TEST_P(LazyPose, ReadPoseEqualsTheEagerOne) {
    const Case& c = GetParam();
    // One data object serves both figures, so they differ only in when they pose.
    auto data = animtest::ArmData();
    EagerFigure eager(data, c.animation);
    LazyFigure lazy(data, c.animation);
    // Steps due at the same point run in the order listed. QueuedAfterAOneShot depends on this:
    // "short" must be on the track before "keys" is queued behind it.
    auto run = [&](int frame, When when) {
        for (const Step& s : c.steps) {
            if (s.frame != frame || s.when != when) continue;
            if (!s.act) {
                SCOPED_TRACE("read in frame " + std::to_string(frame));
                ExpectSamePose(eager.skeleton(), lazy.skeleton());
                continue;
            }
            // The same action object runs on both figures, so it must keep no state from one call
            // to the next.
            s.act(eager);
            s.act(lazy);
        }
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        run(frame, When::Update);
        eager.Frame(kFrame);
        lazy.Frame(kFrame);
        run(frame, When::EndOfFrame);
    }
    SCOPED_TRACE("read after the last frame");
    ExpectSamePose(eager.skeleton(), lazy.skeleton());
}

// Case names become part of the test names, so they must be unique and hold only characters gtest
// accepts, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LazyPose, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
