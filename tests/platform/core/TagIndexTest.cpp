/*
 * Checks that the tag index follows objects as they are tagged, retagged and destroyed. Objects
 * enter and leave the lists through setTag() and their own destruction; the test only reads the
 * index.
 */
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TagIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace talon {
namespace {

bool lists(std::string_view tag, const SceneObject& object) {
    const auto& objects = TagIndex::objects(tag);
    // Compares addresses and demands exactly one match, so a duplicate entry fails as well as a
    // missing one.
    return std::count(objects.begin(), objects.end(), &object) == 1;
}

TEST(TagIndexTest, FollowsRetagsAndDestruction) {
    const std::string tag = "TagIndexTest";
    {
        // Lives in an inner block, so that the check after it sees the index once the scene and
        // its objects are destroyed.
        Scene scene("Test", 0);
        auto& a = scene.createObject("A");
        auto& b = scene.createObject("B");
        auto& c = scene.createObject("C");
        for (SceneObject* o : {&a, &b, &c}) o->setTag(tag);
        EXPECT_EQ(TagIndex::objects(tag).size(), 3u);

        a.setTag("Untagged");  // out of the middle of the list: the others keep their places
        EXPECT_FALSE(lists(tag, a));
        EXPECT_TRUE(lists("Untagged", a));
        EXPECT_TRUE(lists(tag, b));
        EXPECT_TRUE(lists(tag, c));
        b.setTag(tag);  // the same tag again changes nothing
        EXPECT_EQ(TagIndex::objects(tag).size(), 2u);

        // Belongs to no scene, which shows that indexing depends on the object alone.
        auto loose = std::make_unique<SceneObject>("Loose");
        loose->setTag(tag);
        EXPECT_TRUE(lists(tag, *loose));
        loose.reset();
        EXPECT_EQ(TagIndex::objects(tag).size(), 2u);
        c.setTag("Other");
        EXPECT_TRUE(lists(tag, b));
        EXPECT_TRUE(lists("Other", c));
    }
    EXPECT_TRUE(TagIndex::objects(tag).empty()) << "gone with their scene";
    EXPECT_TRUE(TagIndex::objects("NoSuchTag").empty());
}

}  // namespace
}  // namespace talon
