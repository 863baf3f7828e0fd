/*
 * Builds objects from prefab data and checks that fields get their values and that references end
 * up at the right objects. Most tests load a prefab by path through Resources, instantiate it into
 * the fixture's world and inspect the Holder components on the result; the last feeds in broken
 * data and expects an error and no objects. The expected values mirror the JSON files under
 * prefabs/core, so a change to those files has to be made here too.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Recorder.h"
#include "engine/core/Layers.h"

using namespace coretest;

namespace {

class Prefabs : public DataTest {};

TEST_F(Prefabs, FieldsOfEveryKindAreRead) {
    auto crate = engine::Resources::Load<engine::Prefab>("prefabs/core/Crate");
    ASSERT_TRUE(crate);
    auto* g = engine::Instantiate(crate);
    auto* h = g->GetComponent<Holder>();
    // Stops the test here on failure, since the lines below use h. The size checks further down
    // guard the indexing in the same way.
    ASSERT_TRUE(h);
    EXPECT_EQ(g->layer(), engine::Layers::NameToLayer("UI"));
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->mode, Mode::Run);
    EXPECT_EQ(h->point, (engine::Vec2{1.5f, -2}));
    // The colour channel is a byte scaled to the range 0 to 1, so 128 becomes about 0.502; the
    // tolerance allows for float rounding.
    EXPECT_NEAR(h->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(h->target.get(), g->transform()->Find("Lid")->gameObject());
    // A component may refer to itself, and the reference must arrive at this instance's component.
    EXPECT_EQ(h->peer.get(), h);
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[1].get(), g->transform()->Find("Base"));
    ASSERT_EQ(h->rows.size(), 1u);
    EXPECT_EQ(h->rows[0].label, "first");
    EXPECT_EQ(h->rows[0].link.get(), g->transform()->Find("Base")->gameObject());
}

TEST_F(Prefabs, CopiesPointInsideThemselves) {
    auto crate = engine::Resources::Load<engine::Prefab>("prefabs/core/Crate");
    // Two copies of one prefab show whether references are remapped for each instance. If they
    // kept pointing into the template, the parents compared below would be the template's root and
    // not a or b.
    auto* a = engine::Instantiate(crate);
    auto* b = engine::Instantiate(crate);
    auto* ha = a->GetComponent<Holder>();
    auto* hb = b->GetComponent<Holder>();
    EXPECT_EQ(ha->target->transform()->parent(), a->transform());
    EXPECT_EQ(hb->target->transform()->parent(), b->transform());
    EXPECT_EQ(hb->peer.get(), hb);
    EXPECT_EQ(hb->rows[0].link->transform()->parent(), b->transform());
    // The template itself never comes to life.
    EXPECT_FALSE(crate->root()->activeInHierarchy());
    // Making copies must leave the template's own references pointing inside the template, or
    // later copies would be built from wrong links.
    EXPECT_EQ(crate->root()->GetComponent<Holder>()->target->transform()->parent(),
              crate->root()->transform());
}

TEST_F(Prefabs, InstantiatingALiveObjectRemapsReferences) {
    auto* g = engine::Instantiate(engine::Resources::Load<engine::Prefab>("prefabs/core/Crate"));
    auto* outside = world.CreateGameObject("Outside");
    // Aims one reference outside the object about to be copied, while target still points at a
    // child inside it. The copy must get its own child for target but keep the very same outside
    // component for peer: only references within the copied tree are remapped.
    g->GetComponent<Holder>()->peer = outside->AddComponent<Holder>();
    auto* copy = engine::Instantiate(g);
    EXPECT_EQ(copy->GetComponent<Holder>()->target->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->GetComponent<Holder>()->peer.get(), outside->GetComponent<Holder>());
}

TEST_F(Prefabs, NestedInstancesTakeOverrides) {
    auto shelf = engine::Resources::Load<engine::Prefab>("prefabs/core/Shelf");
    ASSERT_TRUE(shelf);
    // Drops earlier events so that the Awake check at the end sees only what this Instantiate
    // woke.
    Events().clear();
    auto* g = engine::Instantiate(shelf);
    engine::Transform* top = g->transform()->Find("Top");
    engine::Transform* bottom = g->transform()->Find("Bottom");
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->GetComponent<Holder>()->count, 7);                   // overridden
    EXPECT_EQ(bottom->GetComponent<Holder>()->count, 2);                // from the template
    EXPECT_EQ(top->localPosition(), (engine::Vec3{0, 2, 0}));           // overridden
    EXPECT_EQ(bottom->localPosition(), (engine::Vec3{1, 0, 0}));        // template's own
    EXPECT_EQ(top->Find("Lid")->localScale(), (engine::Vec3{2, 2, 1})); // child override
    // Checked next to the overridden scale because changing one property of a child must not reset
    // its others.
    EXPECT_EQ(top->Find("Lid")->localPosition(), (engine::Vec3{0, 0.5f, 0}));
    EXPECT_TRUE(top->Find("Extra"));
    // Lid and Base come from the crate and Extra is added by the shelf, so an override can add
    // children without replacing the existing ones.
    EXPECT_EQ(top->childCount(), 3);
    EXPECT_FALSE(bottom->gameObject()->activeSelf());
    auto* h = g->GetComponent<Holder>();
    // The shelf's own references reach into its nested instances. Both crates have a Lid, so the
    // path has to pick the one under the right crate.
    EXPECT_EQ(h->target.get(), top->Find("Lid")->gameObject());
    EXPECT_EQ(h->list[1].get(), bottom->Find("Lid"));
    // Loading the same path again must give the same prefab that the field holds.
    EXPECT_EQ(h->spawn, engine::Resources::Load<engine::Prefab>("prefabs/core/Crate"));
    // The nested instance's own references point into that instance.
    EXPECT_EQ(top->GetComponent<Holder>()->target->transform()->parent(), top);
    // Only the active crate's recorder woke.
    EXPECT_EQ(Only(":Awake"), (std::vector<std::string>{"base:Awake"}));
}

// One kind of broken input. Either json or file is set and the other is null; mustSay is a piece
// of the expected message, so the rest of the wording may change freely.
struct BadCase {
    const char* what;
    const char* json; // built inline when set
    const char* file; // loaded as a resource otherwise
    const char* mustSay;
};

TEST_F(Prefabs, BrokenDataNamesFileAndPathAndBuildsNothing) {
    const BadCase cases[] = {
        {"unknown type", R"({"name":"A","components":[{"type":"Nope"}]})", nullptr,
         "components[0]: unknown component type \"Nope\""},
        {"unknown field", R"({"name":"A","components":[{"type":"Holder","cnt":1}]})", nullptr,
         "components[0].cnt: unknown field"},
        {"wrong value type", R"({"name":"A","components":[{"type":"Holder","count":"two"}]})", nullptr,
         "components[0].count: expected an integer"},
        {"bad enum", R"({"name":"A","components":[{"type":"Holder","mode":"Fly"}]})", nullptr,
         "unknown member \"Fly\""},
        {"dangling reference",
         R"({"name":"A","children":[{"name":"B","components":[{"type":"Holder","target":"#Ghost"}]}]})",
         nullptr, "children[0].components[0].target: dangling reference \"#Ghost\""},
        {"bad reference form", R"({"name":"A","components":[{"type":"Holder","target":"Ghost"}]})", nullptr,
         "target: expected a reference"},
        {"missing nested prefab", nullptr, "prefabs/core/NestsMissing",
         "children[0].prefab: nested prefab \"prefabs/core/NoSuchThing\""},
        {"broken JSON", nullptr, "prefabs/core/Broken", "Broken.json: broken JSON"},
        {"prefab nesting itself", nullptr, "prefabs/core/SelfNest", "contains itself"},
        {"missing resource field", R"({"name":"A","components":[{"type":"Holder","spawn":"prefabs/none"}]})",
         nullptr, "spawn: missing resource \"prefabs/none\""},
        {"unknown object key", R"({"name":"A","colour":"#fff"})", nullptr, "colour: unknown object key"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        std::shared_ptr<engine::Prefab> p;
        if (c.json) {
            // The inline texts are well-formed JSON, so Json::parse accepts them and the fault is
            // left for the prefab builder to find.
            p = engine::Prefab::FromJson(engine::Json::parse(c.json), "inline.json", &error);
            // Skipped when a prefab was built after all; the check below reports that once,
            // without a second failure about an empty message.
            if (!p) {
                EXPECT_NE(error.find("inline.json"), std::string::npos) << c.what << ": " << error;
            }
        } else {
            p = engine::Resources::Load<engine::Prefab>(c.file, &error);
        }
        EXPECT_FALSE(p) << c.what;
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << c.what << ": " << error;
    }
    // No case may leave half-built objects behind. Passing true makes the search count inactive
    // ones too.
    EXPECT_TRUE(world.activeScene().objects().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<Holder>(true).empty());
}

} // namespace
