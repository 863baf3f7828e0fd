// Reads skeleton files (assets/anim/*.json) strictly: every mistake names the file and the JSON path.
#include <initializer_list>
#include <set>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine::anim {
namespace {

// Typed field access for one file, keeping the path of the value being read. The readers below
// rely on Fail and FailType not returning: they throw, and FromJson catches the LoadError. Code
// after a failed check may therefore use the checked value.
class Reader : public LoadContext {
public:
    explicit Reader(const std::string& file) { SetFile(file); }
    GameObject* ResolveObject(const std::string&) override { return nullptr; }

    /// Runs fn with `part` appended to the path shown in errors.
    template <typename Fn>
    void At(const std::string& part, Fn&& fn) {
        // When fn throws, the pop is skipped and the path stays deep. That does no harm, because
        // the error ends the load and the reader goes with it.
        PushPath(part);
        fn();
        PopPath();
    }
    template <typename Fn>
    void At(size_t index, Fn&& fn) {
        PushIndex(index);
        fn();
        PopPath();
    }

    // Refuses unlisted fields as well as non-objects. A misspelt "scalex" would otherwise be
    // ignored and the bone would quietly keep its default scale of 1.
    void ExpectObject(const Json& v, std::initializer_list<const char*> allowed) {
        if (!v.is_object()) detail::FailType(*this, "an object", v);
        for (auto& [key, value] : v.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) At(key, [&] { Fail("unknown field \"" + key + "\""); });
        }
    }
    // An absent field reads as an empty list, so callers can loop without a test of their own. The
    // static gives that case something lasting to refer to; otherwise the reference leads into v,
    // which must outlive it. An explicit null is present, so it fails as the wrong type.
    const Json& Array(const Json& v, const char* key) {
        static const Json empty = Json::array();
        if (!v.contains(key)) return empty;
        const Json& a = v[key];
        if (!a.is_array()) At(key, [&] { detail::FailType(*this, "an array", a); });
        return a;
    }
    // Same contract as Array: absent means empty, and the result refers into v.
    const Json& Object(const Json& v, const char* key) {
        static const Json empty = Json::object();
        if (!v.contains(key)) return empty;
        const Json& o = v[key];
        if (!o.is_object()) At(key, [&] { detail::FailType(*this, "an object", o); });
        return o;
    }
    // The fallback covers only an absent field; a null or a quoted number is an error, not a
    // default.
    float Number(const Json& v, const char* key, float fallback) {
        if (!v.contains(key)) return fallback;
        float out = fallback;
        At(key, [&] {
            if (!v[key].is_number()) detail::FailType(*this, "a number", v[key]);
            out = v[key].get<float>();
        });
        return out;
    }
    // A number written as 1.0 is refused, since JSON parsing stores it as floating point.
    int Integer(const Json& v, const char* key, int fallback) {
        if (!v.contains(key)) return fallback;
        int out = fallback;
        At(key, [&] {
            if (!v[key].is_number_integer()) detail::FailType(*this, "an integer", v[key]);
            out = v[key].get<int>();
        });
        return out;
    }
    // A missing required field is reported at the enclosing object's path, as the field has no
    // place of its own. Required means present, not filled: an empty string passes.
    std::string String(const Json& v, const char* key, const std::string& fallback, bool required = false) {
        if (!v.contains(key)) {
            if (required) Fail(std::string("missing field \"") + key + "\"");
            return fallback;
        }
        std::string out;
        At(key, [&] {
            if (!v[key].is_string()) detail::FailType(*this, "a string", v[key]);
            out = v[key].get<std::string>();
        });
        return out;
    }
    Color ColorOf(const Json& v, const char* key) {
        if (!v.contains(key)) return Color{};
        Color out;
        At(key, [&] { out = detail::ReadColor(v[key], *this); });
        return out;
    }
    // A key without a time sits at 0, so an animation's opening key may leave it out.
    float Time(const Json& key) {
        float t = Number(key, "time", 0.0f);
        if (t < 0) At("time", [&] { Fail("a key's time cannot be negative"); });
        return t;
    }
    Curve CurveOf(const Json& key) {
        std::string c = String(key, "curve", "linear");
        if (c == "linear") return Curve::Linear;
        if (c == "stepped") return Curve::Stepped;
        At("curve", [&] { Fail("unknown curve \"" + c + "\" (expected linear or stepped)"); });
        // Not reached, since Fail throws; it only gives each path a return value.
        return Curve::Linear;
    }
};

// Fills data.bones in file order, so a bone's index is its position in the array. Everything read
// later refers to bones by that index.
void ReadBones(Reader& r, const Json& root, SkeletonData& data) {
    const Json& bones = r.Array(root, "bones");
    r.At("bones", [&] {
        // A missing "bones" field arrives here as the empty array, so both cases get this message.
        if (bones.empty()) r.Fail("a skeleton needs at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) {
            r.At(i, [&] {
                const Json& b = bones[i];
                r.ExpectObject(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
                BoneData bone;
                bone.index = static_cast<int>(i);
                bone.name = r.String(b, "name", "", true);
                // Only earlier bones are in data yet, so the second of two equal names is the one
                // reported.
                if (data.FindBone(bone.name))
                    r.At("name", [&] { r.Fail("duplicate bone \"" + bone.name + "\""); });
                // A null parent counts as none, which is allowed for the first bone alone.
                if (b.contains("parent") && !b["parent"].is_null()) {
                    std::string parent = r.String(b, "parent", "");
                    // The bone itself is not in the list yet, so naming itself fails just like
                    // naming a later one. With bones root, spine, head, a head whose parent is
                    // "spine" gets 1. The first bone can name no parent at all, which makes bone 0
                    // the root.
                    bone.parent = data.FindBoneIndex(parent);
                    // Parents come first, so world transforms are computed in one pass.
                    if (bone.parent < 0)
                        r.At("parent",
                             [&] { r.Fail("unknown bone \"" + parent + "\" (parents must come first)"); });
                } else if (i > 0) {
                    r.Fail("only the first bone may lack a parent");
                }
                bone.x = r.Number(b, "x", 0);
                bone.y = r.Number(b, "y", 0);
                bone.rotation = r.Number(b, "rotation", 0);
                bone.scaleX = r.Number(b, "scaleX", 1);
                bone.scaleY = r.Number(b, "scaleY", 1);
                data.bones.push_back(std::move(bone));
            });
        }
    });
}

// Needs the bones already read. Array order matters beyond the index: the player draws slots in
// sequence, so later ones cover earlier ones.
void ReadSlots(Reader& r, const Json& root, SkeletonData& data) {
    const Json& slots = r.Array(root, "slots");
    r.At("slots", [&] {
        for (size_t i = 0; i < slots.size(); ++i) {
            r.At(i, [&] {
                const Json& s = slots[i];
                r.ExpectObject(s, {"name", "bone", "attachment", "color"});
                SlotData slot;
                slot.index = static_cast<int>(i);
                slot.name = r.String(s, "name", "", true);
                if (data.FindSlot(slot.name))
                    r.At("name", [&] { r.Fail("duplicate slot \"" + slot.name + "\""); });
                std::string bone = r.String(s, "bone", "", true);
                slot.bone = data.FindBoneIndex(bone);
                if (slot.bone < 0) r.At("bone", [&] { r.Fail("unknown bone \"" + bone + "\""); });
                // Only the name is stored, because the skins that could confirm it are read
                // afterwards; FromJson checks it then. Null and absent both leave it empty, for a
                // slot that starts bare.
                if (s.contains("attachment") && !s["attachment"].is_null())
                    slot.attachment = r.String(s, "attachment", "");
                slot.color = r.ColorOf(s, "color");
                data.slots.push_back(std::move(slot));
            });
        }
    });
}

Attachment ReadAttachment(Reader& r, const Json& a, const std::string& name) {
    r.ExpectObject(a, {"sprite", "x", "y", "rotation", "width", "height", "color"});
    Attachment out;
    out.name = name;
    out.sprite = r.String(a, "sprite", "", true);
    out.offset = {r.Number(a, "x", 0), r.Number(a, "y", 0)};
    out.rotation = r.Number(a, "rotation", 0);
    // The scale stays 1 because the drawn size travels separately in size; putting it here too
    // would apply it twice when the player draws.
    out.placement = Affine2::TRS(out.offset, out.rotation, {1, 1});
    out.size = {r.Number(a, "width", 1), r.Number(a, "height", 1)};
    // Omitted sizes default to 1, so this catches only values written as zero or less.
    if (out.size.x <= 0 || out.size.y <= 0) r.Fail("an attachment needs a positive width and height");
    out.color = r.ColorOf(a, "color");
    return out;
}

// Needs the slots already read: each skin gets one table per slot, and Skin::Find indexes them by
// slot number. With 12 slots, a skin naming only one still holds 12 tables, 11 of them empty.
void ReadSkins(Reader& r, const Json& root, SkeletonData& data) {
    const Json& skins = r.Object(root, "skins");
    // The default skin always exists and comes first: other skins fall back to it.
    data.skins.push_back(Skin{"default", std::vector<std::map<std::string, Attachment>>(data.slots.size())});
    r.At("skins", [&] {
        for (auto& [skinName, skinNode] : skins.items()) {
            r.At(skinName, [&] {
                if (!skinNode.is_object()) detail::FailType(r, "an object of slots", skinNode);
                // An entry called "default" fills the skin made above, wherever it stands in the
                // file, rather than adding a second one.
                Skin* skin = &data.skins.front();
                if (skinName != "default") {
                    data.skins.push_back(
                        Skin{skinName, std::vector<std::map<std::string, Attachment>>(data.slots.size())});
                    // Taken after the push, which may move the whole vector. It stays valid while
                    // this skin is filled, as the next push comes with the next skin.
                    skin = &data.skins.back();
                }
                for (auto& [slotName, slotNode] : skinNode.items()) {
                    r.At(slotName, [&] {
                        int slot = data.FindSlotIndex(slotName);
                        if (slot < 0) r.Fail("unknown slot \"" + slotName + "\"");
                        if (!slotNode.is_object()) detail::FailType(r, "an object of attachments", slotNode);
                        for (auto& [attachmentName, node] : slotNode.items())
                            r.At(attachmentName, [&] {
                                skin->attachments[static_cast<size_t>(slot)][attachmentName] =
                                    ReadAttachment(r, node, attachmentName);
                            });
                    });
                }
            });
        }
    });
}

// The values read here are defaults that an animation's event key can override. Names are object
// keys, so they need no duplicate check like that for bones and slots.
void ReadEvents(Reader& r, const Json& root, SkeletonData& data) {
    const Json& events = r.Object(root, "events");
    r.At("events", [&] {
        for (auto& [name, node] : events.items()) {
            r.At(name, [&] {
                r.ExpectObject(node, {"int", "float", "string"});
                data.events.push_back({name, r.Integer(node, "int", 0), r.Number(node, "float", 0),
                                       r.String(node, "string", "")});
            });
        }
    });
}

// One skin having the attachment is enough, since a figure may wear any of them. A name found only
// in an "armor" skin is therefore valid even though the default skin lacks it.
bool SlotHasAttachment(const SkeletonData& data, int slot, const std::string& name) {
    for (const auto& skin : data.skins)
        if (skin.Find(slot, name)) return true;
    return false;
}

// Reads the list under the field `kind`, doing what all timelines share: the path, the field check
// and the time. readValue fills in the rest of each key. An absent list yields no keys, and keys
// stay in file order.
template <typename Key, typename ReadValue>
std::vector<Key> ReadKeys(Reader& r, const Json& timeline, const char* kind,
                          std::initializer_list<const char*> fields, ReadValue readValue) {
    std::vector<Key> keys;
    const Json& list = r.Array(timeline, kind);
    r.At(kind, [&] {
        for (size_t i = 0; i < list.size(); ++i)
            r.At(i, [&] {
                // The whole key is checked against fields, so each caller must list "time"
                // although it is read here.
                r.ExpectObject(list[i], fields);
                Key k;
                k.time = r.Time(list[i]);
                readValue(list[i], k);
                keys.push_back(std::move(k));
            });
    });
    return keys;
}

// Turns bone, slot and event names into indices or values, so bones, slots, skins and events must
// all be in data first. Parts the animation does not mention get no timeline.
Animation ReadAnimation(Reader& r, const std::string& name, const Json& node, const SkeletonData& data) {
    r.ExpectObject(node, {"duration", "bones", "slots", "events"});
    Animation anim;
    anim.name = name;
    anim.duration = r.Number(node, "duration", 0);
    const Json& bones = r.Object(node, "bones");
    r.At("bones", [&] {
        for (auto& [boneName, tl] : bones.items()) {
            r.At(boneName, [&] {
                int bone = data.FindBoneIndex(boneName);
                if (bone < 0) r.Fail("unknown bone \"" + boneName + "\"");
                r.ExpectObject(tl, {"rotate", "translate", "scale"});
                // Tested here because ReadKeys treats an absent list as empty, which would add a
                // timeline without keys for each bone.
                if (tl.contains("rotate"))
                    anim.rotate.push_back(
                        {bone, ReadKeys<FloatKey>(r, tl, "rotate", {"time", "angle", "curve"},
                                                  [&](const Json& k, FloatKey& out) {
                                                      out.value = r.Number(k, "angle", 0);
                                                      out.curve = r.CurveOf(k);
                                                  })});
                // Makes a key reader whose missing axes take the neutral value: 0 for a move, 1
                // for a scale. A scale key giving only x = 2 reads as (2, 1), not (2, 0), which
                // would flatten the bone. The fallback is captured by value because the returned
                // lambda outlives this call's parameter.
                auto vec2 = [&](float fallback) {
                    return [&r, fallback](const Json& k, Vec2Key& out) {
                        out.value = {r.Number(k, "x", fallback), r.Number(k, "y", fallback)};
                        out.curve = r.CurveOf(k);
                    };
                };
                if (tl.contains("translate"))
                    anim.translate.push_back(
                        {bone, ReadKeys<Vec2Key>(r, tl, "translate", {"time", "x", "y", "curve"}, vec2(0))});
                if (tl.contains("scale"))
                    anim.scale.push_back(
                        {bone, ReadKeys<Vec2Key>(r, tl, "scale", {"time", "x", "y", "curve"}, vec2(1))});
            });
        }
    });
    const Json& slots = r.Object(node, "slots");
    r.At("slots", [&] {
        for (auto& [slotName, tl] : slots.items()) {
            r.At(slotName, [&] {
                int slot = data.FindSlotIndex(slotName);
                if (slot < 0) r.Fail("unknown slot \"" + slotName + "\"");
                r.ExpectObject(tl, {"attachment", "color"});
                if (tl.contains("attachment"))
                    anim.attachment.push_back(
                        {slot, ReadKeys<AttachmentKey>(r, tl, "attachment", {"time", "name"},
                                                       [&](const Json& k, AttachmentKey& out) {
                                                           // The name must be written even when it is null, so
                                                           // a forgotten field cannot pass for a deliberate
                                                           // null.
                                                           if (!k.contains("name"))
                                                               r.Fail("missing field \"name\"");
                                                           // Null leaves the key's name unset and skips the
                                                           // skin check, which would find no such attachment.
                                                           if (k["name"].is_null()) return;
                                                           out.name = r.String(k, "name", "");
                                                           if (!SlotHasAttachment(data, slot, out.name))
                                                               r.At("name", [&] {
                                                                   r.Fail("no skin has attachment \"" +
                                                                          out.name + "\" in slot \"" +
                                                                          slotName + "\"");
                                                               });
                                                       })});
                if (tl.contains("color"))
                    anim.color.push_back({slot, ReadKeys<ColorKey>(r, tl, "color", {"time", "color", "curve"},
                                                                   [&](const Json& k, ColorKey& out) {
                                                                       out.value = r.ColorOf(k, "color");
                                                                       out.curve = r.CurveOf(k);
                                                                   })});
            });
        }
    });
    anim.events = ReadKeys<EventKey>(
        r, node, "events", {"time", "name", "int", "float", "string"}, [&](const Json& k, EventKey& out) {
            out.name = r.String(k, "name", "", true);
            const EventData* ev = data.FindEvent(out.name);
            // The lines below dereference ev, so this must throw for an unknown event.
            if (!ev) r.At("name", [&] { r.Fail("unknown event \"" + out.name + "\""); });
            // The event's own values fill what the key leaves out. If the event declares int 3 and
            // the key gives only a float, the key carries 3 with its own float.
            out.intValue = r.Integer(k, "int", ev->intValue);
            out.floatValue = r.Number(k, "float", ev->floatValue);
            out.stringValue = r.String(k, "string", ev->stringValue);
        });
    anim.Finish();
    return anim;
}

// Splits failure in two: text that is not JSON is reported here, while JSON that does not describe
// a figure is reported by FromJson. Either way the result is null, and error may be null when the
// caller wants no message.
std::shared_ptr<void> Decode(const std::string&, const std::string& file, std::string bytes,
                             std::string* error) {
    std::string why;
    std::optional<Json> root = ParseJson(bytes, &why);
    if (!root) {
        if (error) *error = file + ": broken JSON: " + why;
        return nullptr;
    }
    return SkeletonData::FromJson(*root, file, error);
}

// Constructed during static initialization, so nothing in this file needs to be called to hand
// over Decode for SkeletonData and ".json".
const ResourceTypeRegistrar skeletonType(typeid(SkeletonData), {".json"}, Decode);

} // namespace

// Reads in dependency order, each step resolving names against those before it: slots need bones,
// skins need slots, and animations need everything. Changing the order would make valid files fail
// with unknown names. The first mistake ends the load, and the half-filled data is dropped with
// its pointer. Only LoadError becomes a null result; other exceptions pass through.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& root, const std::string& file,
                                                     std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    data->file = file;
    Reader r(file);
    try {
        r.ExpectObject(root, {"name", "bones", "slots", "skins", "events", "animations"});
        data->name = r.String(root, "name", "");
        ReadBones(r, root, *data);
        ReadSlots(r, root, *data);
        ReadSkins(r, root, *data);
        // Setup attachments are checked in a second pass, because the skins did not exist when the
        // slots were read. The path is built again from the stored index, which equals the slot's
        // position in the file, so the error still points at the slot's own field.
        r.At("slots", [&] {
            for (const auto& s : data->slots)
                if (!s.attachment.empty() && !SlotHasAttachment(*data, s.index, s.attachment))
                    r.At(static_cast<size_t>(s.index), [&] {
                        r.At("attachment",
                             [&] { r.Fail("no skin has attachment \"" + s.attachment + "\""); });
                    });
        });
        ReadEvents(r, root, *data);
        const Json& animations = r.Object(root, "animations");
        r.At("animations", [&] {
            // ReadAnimation sees data as const and returns its result, so an animation joins the
            // list only once it has been read in full.
            for (auto& [name, node] : animations.items())
                r.At(name, [&] { data->animations.push_back(ReadAnimation(r, name, node, *data)); });
        });
    } catch (const LoadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return data;
}

} // namespace engine::anim
