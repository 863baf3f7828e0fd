/*
 * Checks the pose arithmetic of Skeleton on a small arm figure: world transforms along the bone
 * chain, mirroring, keyed rotations and attachments, and skins. There is no component or clock
 * here; a test changes the pose directly or calls Apply with a time, then reads bones, slots or
 * quads. After changing a bone or the figure's scale, the tests call UpdateWorldTransform before
 * they read world values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "AnimFixtures.h"
#include "engine/anim/Skeleton.h"

namespace {

using engine::Vec2;
using engine::anim::Skeleton;

// One expected result: the bone, the figure's x scale, and the bone's world position and rotation
// in degrees.
struct BoneCase {
    const char* bone;
    float scaleX;
    Vec2 position;
    float rotation;
};

TEST(SkeletonPose, BoneWorldTransformsFollowTheChainAndMirrorWithScaleX) {
    auto data = animtest::ArmData();
    // upper turns the chain up; lower's x scale stretches what hangs below it along that turned axis.
    const BoneCase cases[] = {
        {"root", 1, {0, 0}, 0},   {"upper", 1, {1, 0}, 90},   {"lower", 1, {1, 1}, 90},
        {"tip", 1, {1, 3}, 90},   {"upper", -1, {-1, 0}, 90}, {"lower", -1, {-1, 1}, 90},
        {"tip", -1, {-1, 3}, 90},
    };
    for (const auto& c : cases) {
        Skeleton skeleton(data);
        skeleton.SetScaleX(c.scaleX);
        skeleton.UpdateWorldTransform();
        const auto* bone = skeleton.FindBone(c.bone);
        ASSERT_TRUE(bone);
        SCOPED_TRACE(std::string(c.bone) + " scaleX " + std::to_string(c.scaleX));
        EXPECT_NEAR(bone->worldPosition().x, c.position.x, 1e-5f);
        EXPECT_NEAR(bone->worldPosition().y, c.position.y, 1e-5f);
        // Mirroring in x turns an angle r into 180 - r, so a bone pointing straight up keeps its
        // 90 while its x position changes sign: the tip goes from (1, 3) to (-1, 3).
        EXPECT_NEAR(bone->worldRotation(), c.rotation, 1e-3f);
    }
}

TEST(SkeletonPose, FlippedFigureDrawsItsPartsMirrored) {
    auto data = animtest::ArmData();
    Skeleton skeleton(data);
    std::vector<engine::anim::SkeletonQuad> right, left;
    // Collected without an update first, since a new skeleton already has its world transforms
    // worked out.
    skeleton.CollectQuads({}, right);
    skeleton.SetScaleX(-1);
    skeleton.UpdateWorldTransform();
    skeleton.CollectQuads({}, left);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    // Corners are compared index by index, so a flip has to keep their order. The mirrored quad
    // therefore runs round the other way.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(left[0].corners[i].x, -right[0].corners[i].x, 1e-5f);
        EXPECT_NEAR(left[0].corners[i].y, right[0].corners[i].y, 1e-5f);
    }
}

TEST(AnimationKeys, LinearAndSteppedKeysAtAndBetweenTheirTimes) {
    auto data = animtest::ArmData();
    const auto* keys = data->FindAnimation("keys");
    ASSERT_TRUE(keys);
    EXPECT_FLOAT_EQ(keys->duration, 3.0f);
    // added is counted from the setup rotation of 90. At 0.5 the value is halfway from 0 to 10, so
    // 5; at 2.5 halfway from 30 to 0, so 15. Times outside the keys, -1 and 9, take the first and
    // last key's value and do not wrap.
    struct Case {
        float time;
        float added;
    };
    // 0 → 10 linear, 10 → 30 stepped (holds until the next key's exact time), 30 → 0 linear.
    const Case cases[] = {{0, 0},  {0.5f, 5},  {1, 10}, {1.5f, 10}, {1.999f, 10},
                          {2, 30}, {2.5f, 15}, {3, 0},  {-1, 0},    {9, 0}};
    Skeleton skeleton(data);
    for (const auto& c : cases) {
        // One skeleton goes through all the cases, so Apply must start from the setup value, not
        // from what the last case left. After 1.999 the bone stands at 100; time 2 has to give
        // 120, not 130.
        keys->Apply(skeleton, c.time);
        EXPECT_NEAR(skeleton.FindBone("upper")->rotation, 90 + c.added, 1e-4f) << "at " << c.time;
    }
}

TEST(AnimationKeys, AttachmentKeysSwitchAtTheirTimes) {
    auto data = animtest::ArmData();
    const auto* grab = data->FindAnimation("grab");
    struct Case {
        float time;
        const char* shown; // null: hidden
    };
    const Case cases[] = {{0, "open"},     {0.49f, "open"}, {0.5f, "fist"},
                          {0.99f, "fist"}, {1, nullptr},    {2, nullptr}};
    Skeleton skeleton(data);
    for (const auto& c : cases) {
        // A key takes hold at its exact time: 0.49 still shows the open hand, 0.5 the fist. From 1
        // on the slot is empty, and it stays empty past the end.
        grab->Apply(skeleton, c.time);
        const auto* a = skeleton.FindSlot("hand")->attachment;
        if (c.shown) {
            ASSERT_TRUE(a) << "at " << c.time;
            EXPECT_EQ(a->name, c.shown) << "at " << c.time;
        } else {
            EXPECT_FALSE(a) << "at " << c.time;
        }
    }
}

TEST(SkeletonPose, SkinsSwapByNameAndFallBackToDefault) {
    auto data = animtest::ArmData();
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.FindSlot("hand")->attachment->sprite, "sprites/test/open");
    // The slot keeps showing the name "open"; the new skin has its own picture under that name, so
    // the sprite changes without SetAttachment.
    ASSERT_TRUE(skeleton.SetSkin("gloved"));
    EXPECT_EQ(skeleton.FindSlot("hand")->attachment->sprite, "sprites/test/glove");
    skeleton.SetAttachment("hand", "fist"); // the gloved skin has no fist: the default one shows
    EXPECT_EQ(skeleton.FindSlot("hand")->attachment->sprite, "sprites/test/fist");
    // An unknown skin is refused and leaves the current one in place.
    EXPECT_FALSE(skeleton.SetSkin("nobody"));
    EXPECT_EQ(skeleton.skin()->name, "gloved");
}

TEST(SkeletonPose, SkinSwitchedWhileTheSameNameIsKeyedShowsTheNewSkinsPart) {
    auto data = animtest::ArmData();
    const auto* grab = data->FindAnimation("grab");
    Skeleton skeleton(data);
    grab->Apply(skeleton, 0); // keys "open", which the slot shows already
    ASSERT_TRUE(skeleton.SetSkin("gloved"));
    // The keyed name has not changed but the skin has. If Apply brought back the attachment found
    // before the switch, the bare hand would return here in place of the glove.
    grab->Apply(skeleton, 0.1f); // the same name again
    EXPECT_EQ(skeleton.FindSlot("hand")->attachment->sprite, "sprites/test/glove");
    ASSERT_TRUE(skeleton.SetSkin("default"));
    grab->Apply(skeleton, 0.2f);
    EXPECT_EQ(skeleton.FindSlot("hand")->attachment->sprite, "sprites/test/open");
}

TEST(SkeletonPose, WorldMatricesAreTheSameWhateverRotationsCameBefore) {
    auto data = animtest::ArmData();
    // Each rotation after the one before it (kept cosine and sine), against a fresh skeleton and
    // Affine2::TRS. The root's matrix has exact zeros, so -0 must not reuse the sine of 0.
    const float rotations[] = {0.0f, -0.0f, 0.0f, 33.3f, 33.3f, -720.5f, 90.0f};
    // Compares bit patterns, because == on floats takes 0 and -0 as equal and would miss a wrong
    // sign on a zero.
    auto bits = [](const engine::Affine2& m) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(m.a),  std::bit_cast<uint32_t>(m.b),
                                     std::bit_cast<uint32_t>(m.c),  std::bit_cast<uint32_t>(m.d),
                                     std::bit_cast<uint32_t>(m.tx), std::bit_cast<uint32_t>(m.ty)};
    };
    // Lives through the whole loop and so carries whatever earlier rotations left behind; fresh is
    // built anew for each rotation and has no such past.
    Skeleton turned(data);
    for (float r : rotations) {
        SCOPED_TRACE("rotation " + std::to_string(r) + (std::signbit(r) ? " (negative)" : ""));
        turned.FindBone("upper")->rotation = r;
        turned.UpdateWorldTransform();
        Skeleton fresh(data);
        fresh.FindBone("upper")->rotation = r;
        fresh.UpdateWorldTransform();
        const auto& root = *fresh.FindBone("root");
        const auto& upper = *fresh.FindBone("upper");
        // A bone's world matrix is its parent's times its own local one. The expected value is
        // built with that same product, since another order of multiplying could differ in the
        // last bit.
        EXPECT_EQ(
            bits(turned.FindBone("upper")->world),
            bits(root.world * engine::Affine2::TRS({upper.x, upper.y}, r, {upper.scaleX, upper.scaleY})));
        // The bones below upper inherit its matrix, so a stale value there would spread down to
        // the tip.
        for (const char* name : {"upper", "lower", "tip"})
            EXPECT_EQ(bits(turned.FindBone(name)->world), bits(fresh.FindBone(name)->world)) << name;
    }
}

} // namespace
