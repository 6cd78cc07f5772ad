/*
 * Checks how registered fields and handlers carry values between JSON and C++ members, using the
 * type's registration directly without Content or an Engine. The fixture puts a Mark on object "M"
 * and a Holder on object "H" in a bare Scene, then looks up Holder's type by name. Values go in
 * through a field's read, with ByPath resolving object paths, and come back through write, copy or
 * a handler's call. Failed reads are compared as text made of the place inside the value, a space
 * and the message.
 */
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace talon {
namespace {

/// Something a component reference may name without being a component itself.
struct Target {
    virtual ~Target() = default;
    virtual int strength() const = 0;
};

// Target is the second base, so its address inside a Mark can differ from the Component's; a
// Ref<Target> therefore needs a proper conversion and not a reinterpreted pointer.
struct Mark : Component, Target {
    int strength() const override { return 7; }
    static void Register() { TypeRegistry::instance().add<Mark>("RegMark"); }
};

// 200 does not fit a signed byte, so this value catches a read that ignores the unsigned
// underlying type.
enum class Mood : std::uint8_t { Calm = 1, Angry = 200 };

struct Holder : Behaviour {
    std::uint8_t small = 0;
    unsigned count = 0;
    std::int64_t big = 0;
    Mood mood = Mood::Calm;
    std::vector<Ref<Mark>> marks;
    Ref<Target> target;
    // Belongs to the class and is not reset by the fixture, so its value carries over to later
    // tests in the same process.
    static int shared;

    // The handlers differ in shape: a number in and out, a const method on text, a returned list
    // of references, and one that neither takes nor returns anything.
    int twice(int n) { return 2 * n; }
    std::string named(std::string text) const { return "<" + text + ">"; }
    const std::vector<Ref<Mark>>& allMarks() const { return marks; }
    void reset() { count = 0; }

    // The order of the chain matters: required() applies to the field registered just before it,
    // here target.
    static void Register() {
        TypeRegistry::instance()
            .add<Holder>("RegHolder")
            .field("small", &Holder::small)
            .field("count", &Holder::count)
            .field("big", &Holder::big)
            .field("mood", &Holder::mood)
            .field("marks", &Holder::marks)
            .field("target", &Holder::target)
            .required()
            .staticField("shared", &Holder::shared)
            .handler("twice", &Holder::twice)
            .handler("named", &Holder::named)
            .handler("allMarks", &Holder::allMarks)
            .handler("reset", &Holder::reset);
    }
};
int Holder::shared = 0;

struct ByPath : ReadContext {
    explicit ByPath(Scene& s) : scene(s) {}
    SceneObject* findObject(std::string_view reference) override { return scene.findPath(std::string(reference)); }
    // No field of Holder is an asset, so a call that lands here is an error and not an empty
    // result.
    std::shared_ptr<void> findAsset(std::string_view, std::string_view) override { throw FieldError("no assets"); }
    Scene& scene;
};

class FieldRegistrationTest : public ::testing::Test {
protected:
    // Repeated for each test, so registering a type again under the same name has to work. The
    // failed assertion at the end would keep the test body from running with a null type.
    void SetUp() override {
        Mark::Register();
        Holder::Register();
        scene.createObject("M").addComponent<Mark>();
        holder = &scene.createObject("H").addComponent<Holder>();
        type = TypeRegistry::instance().find("RegHolder");
        ASSERT_NE(type, nullptr);
    }
    /// The error of reading `value` into `field`, or "" when it reads.
    std::string readError(const std::string& field, const Json& value) {
        try {
            type->field(field)->read(holder, value, ctx);
        } catch (const FieldError& e) {
            // The place is empty for a single value, which is why those expected texts begin with
            // a space; for a list item it reads like "/1".
            return e.where + " " + e.what();
        }
        return "";
    }
    // Must stand before ctx, which is built from a reference to it.
    Scene scene{"Test", 0};
    ByPath ctx{scene};
    Holder* holder = nullptr;
    const TypeInfo* type = nullptr;
};

TEST_F(FieldRegistrationTest, WholeNumbersAreCheckedAgainstTheFieldsOwnRange) {
    struct Case {
        const char* field;
        Json value;
        std::string error;
    };
    // 256 and -1 lie just outside the range of a byte. -9007199254740993 is -(2^53 + 1), which a
    // double cannot hold, so it must not pass through one. 18446744073709551615 is 2^64 - 1 and
    // would become -1 if cast to the signed field.
    const std::vector<Case> cases{
        {"small", 255, ""},
        {"small", 256, " expected a whole number from 0 to 255, got 256"},
        {"small", -1, " expected a whole number from 0 to 255, got -1"},
        {"count", -3, " expected a whole number from 0 to 4294967295, got -3"},
        {"count", 2.5, " expected a whole number, got a number"},
        {"big", -9007199254740993, ""},
        {"big", 18446744073709551615u,
         " expected a whole number from -9223372036854775808 to 9223372036854775807, got 18446744073709551615"},
        {"mood", 200, ""},
        {"mood", "Angry", " expected the whole-number value of an enumeration, got a text"},
    };
    for (const auto& c : cases) EXPECT_EQ(readError(c.field, c.value), c.error) << c.field << " = " << c.value.dump();
    // 256 and -1 were tried after 255, so this also shows that a refused value leaves the field
    // alone.
    EXPECT_EQ(holder->small, 255);
    EXPECT_EQ(holder->big, -9007199254740993);
    EXPECT_EQ(holder->mood, Mood::Angry);
}

TEST_F(FieldRegistrationTest, ReferencesReadByPathAndTypeAndWriteBackTheSameText) {
    // A bare path finds the component by the field's type, a "#" names the type outright, and null
    // gives an empty Ref.
    EXPECT_EQ(readError("marks", Json::array({"M", "M#RegMark", nullptr})), "");
    ASSERT_EQ(holder->marks.size(), 3u);
    EXPECT_EQ(holder->marks[0].get(), scene.findPath("M")->getComponent<Mark>());
    EXPECT_EQ(holder->marks[1].get(), holder->marks[0].get());
    EXPECT_FALSE(holder->marks[2]);
    // Writing uses the full form with the type, so "M" comes back as "M#RegMark".
    EXPECT_EQ(type->field("marks")->write(holder), Json::array({"M#RegMark", "M#RegMark", nullptr}));

    // A reference to an interface finds the component that implements it.
    EXPECT_EQ(readError("target", "M"), "");
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(holder->target->strength(), 7);
    EXPECT_TRUE(type->missingRequired(*holder).empty());

    // A list that fails keeps what it had, and the error names the item.
    EXPECT_EQ(readError("marks", Json::array({"M", "H"})), "/1 dangling reference: \"H\" has no component of the field's type");
    EXPECT_EQ(holder->marks.size(), 3u);
    // Null reads without error even into a required field; the gap is reported by missingRequired
    // instead.
    EXPECT_EQ(readError("target", nullptr), "");
    EXPECT_EQ(type->missingRequired(*holder), std::vector<std::string>{"target"});
}

TEST_F(FieldRegistrationTest, CopiesRemapReferencesAndStaticFieldsAreTheTypes) {
    auto& copy = scene.createObject("Copy").addComponent<Holder>();
    holder->count = 4;
    holder->marks = {scene.findPath("M")->getComponent<Mark>()};
    auto& other = scene.createObject("M2").addComponent<Mark>();
    CopyRemap remap;
    remap.map[scene.findPath("M")->getComponent<Mark>()] = &other;
    // A field may have no copy function, and the loop passes over those.
    for (const FieldInfo* f : type->allFields())
        if (f->copy) f->copy(copy, *holder, remap);
    EXPECT_EQ(copy.count, 4u);
    ASSERT_EQ(copy.marks.size(), 1u);
    EXPECT_EQ(copy.marks[0].get(), &other);

    EXPECT_EQ(readError("shared", 12), "");
    EXPECT_EQ(Holder::shared, 12);
    // Set through holder and written through copy: the object passed in makes no difference to a
    // static field.
    EXPECT_EQ(type->field("shared")->write(&copy), 12);
}

TEST_F(FieldRegistrationTest, HandlersPassTheirArgumentAndHandBackWhatTheyReturn) {
    holder->marks = {scene.findPath("M")->getComponent<Mark>()};
    holder->count = 3;
    struct Case {
        const char* handler;
        HandlerArg arg;
        ArgKind kind;
        Json result;
    };
    // A null result stands for a handler that returns nothing, and the returnsValue check below is
    // derived from it. For allMarks the references come back as text, in the same form that a
    // field writes.
    const std::vector<Case> cases{
        {"twice", 21, ArgKind::Int, 42},
        {"named", std::string("hawk"), ArgKind::String, "<hawk>"},
        {"allMarks", {}, ArgKind::None, Json::array({"M#RegMark"})},
        {"reset", {}, ArgKind::None, nullptr},
    };
    for (const auto& c : cases) {
        const HandlerInfo* h = type->handler(c.handler);
        ASSERT_NE(h, nullptr) << c.handler;
        EXPECT_EQ(h->arg, c.kind) << c.handler;
        EXPECT_EQ(h->returnsValue, !c.result.is_null()) << c.handler;
        EXPECT_EQ(h->call(*holder, c.arg), c.result) << c.handler;
    }
    // It was 3 before the calls. As reset returns nothing, this is the proof that it ran.
    EXPECT_EQ(holder->count, 0u);
}

}  // namespace
}  // namespace talon
