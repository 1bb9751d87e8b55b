// The row layout: where members stand under each alignment, what removal does
// to the others, and the shrink-and-destroy of a cleared row.
#include "battle/horizontal_layout_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
using Alignment = HorizontalLayoutManager::Alignment;

// Makes a template that creates an empty object under whatever parent the row passes. The name is
// captured by value because the row calls the lambda after this function has returned.
engine::Template Plain(std::string name) {
    return [name](engine::Transform* parent) -> GameObject& {
        return GameObject::Create(name, parent);
    };
}

// Helpers for building a row and reading it back. Each test makes its own rows, and the positions
// compared are local to the row.
class RowLayout : public testing_support::AppFixture {
protected:
    // Alignment and spacing are written straight to the fields, which is enough while the row is
    // empty. With members already in place a test uses SetSpacing, which lays them out again.
    HorizontalLayoutManager& Row(Alignment a = Alignment::Center, float spacing = 1) {
        auto& row = GameObject::Create("Row").AddComponent<HorizontalLayoutManager>();
        row.alignment = a;
        row.spacing = spacing;
        return row;
    }
    // Walks the row's own member list, not the transform's children, so the result is in order of
    // entry and leaves out children the row was never given.
    static std::vector<float> Xs(const HorizontalLayoutManager& row) {
        std::vector<float> xs;
        for (int i = 0; i < row.Count(); ++i)
            xs.push_back(row.GetObjectAt(i)->transform().localPosition().x);
        return xs;
    }
};

// With n members and spacing s, member i stands at i*s for Left, (i - (n-1)/2)*s for Center and (i
// - (n-1))*s for Right. Two centred members at spacing 1 thus stand at -0.5 and 0.5, and three
// right-aligned ones at -2, -1 and 0.
TEST_F(RowLayout, AlignmentTable) {
    struct Case {
        Alignment alignment;
        int members;
        float spacing;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {Alignment::Left, 3, 1, {0, 1, 2}},
        {Alignment::Center, 3, 1, {-1, 0, 1}},
        {Alignment::Right, 3, 1, {-2, -1, 0}},
        {Alignment::Left, 1, 1, {0}},
        {Alignment::Center, 1, 1, {0}},
        {Alignment::Right, 1, 1, {0}},
        {Alignment::Center, 2, 1, {-0.5f, 0.5f}},
        {Alignment::Center, 3, 2.5f, {-2.5f, 0, 2.5f}},
        {Alignment::Right, 2, 0.5f, {-0.5f, 0}},
        {static_cast<Alignment>(7), 3, 1, {0, 0, 0}},  // an unknown value stacks them all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << static_cast<int>(c.alignment) << ", "
                                          << c.members << " members");
        auto& row = Row(c.alignment, c.spacing);
        for (int i = 0; i < c.members; ++i) row.AddObject(Plain("m"));
        std::vector<float> xs = Xs(row);
        // Has to be an assertion that stops the test, because the loop below indexes both vectors
        // by the same i.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << "member " << i;
    }
}

// Covers both ways into a row, from a template and as an existing object, and what the row does
// with children that came in by neither.
TEST_F(RowLayout, MembersAreChildrenPutOnTheAxisInOrderOfEntry) {
    auto& row = Row(Alignment::Left);
    GameObject& first = row.AddObject(Plain("first"));
    EXPECT_EQ(first.transform().parent(), &row.transform());

    // Placed off the axis and rotated by the caller: put back on the axis, turn kept.
    auto& die = GameObject::Create("Die", &row.transform());
    die.transform().SetLocalPosition({5, 3, 1});
    die.transform().SetLocalRotation(30);
    row.AddExistingObject(die);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Adding existing object: Die"), 1);
    // Second in a left-aligned row with spacing 1, so x is 1. The y of 3 and the z of 1 are both
    // reset to 0.
    EXPECT_EQ(die.transform().localPosition(), (engine::Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(die.transform().localRotation(), 30);
    EXPECT_EQ(row.GetObjectAt(1), &die);

    // A child the row was never given is neither counted nor moved.
    auto& stranger = GameObject::Create("Stranger", &row.transform());
    stranger.transform().SetLocalPosition({7, 7, 0});
    // Adding a member lays the row out again, which is the moment a stray child would be moved if
    // the row went by its children.
    row.AddObject(Plain("third"));
    EXPECT_EQ(row.Count(), 3);
    EXPECT_EQ(stranger.transform().localPosition(), (engine::Vec3{7, 7, 0}));
    // With three members the valid indexes are 0 to 2. Both the first index past the end and a
    // negative one throw.
    EXPECT_THROW(row.GetObjectAt(3), std::out_of_range);
    EXPECT_THROW(row.GetObjectAt(-1), std::out_of_range);
}

// RemoveObject only takes a member off the list, while RemoveLastObject also destroys it. In both
// cases those who stay are laid out again at once.
TEST_F(RowLayout, RemovalClosesTheGapAndLeavesOthersAlone) {
    auto& row = Row();
    GameObject& a = row.AddObject(Plain("a"));
    GameObject& b = row.AddObject(Plain("b"));
    GameObject& c = row.AddObject(Plain("c"));

    row.RemoveObject(b);  // kept alive and where it was: the caller decides
    EXPECT_EQ(Xs(row), (std::vector<float>{-0.5f, 0.5f}));
    // As the middle of three, b stood at 0 and remains there, while a and c close up to -0.5 and
    // 0.5.
    EXPECT_EQ(b.transform().localPosition().x, 0);
    RunFrames(1);
    EXPECT_TRUE(b.IsAlive());

    auto& outsider = GameObject::Create("outsider", &row.transform());
    outsider.transform().SetLocalPosition({4, 2, 0});
    // Removing an object that is not a member changes nothing, whether it never was one, as here,
    // or has been removed before.
    row.RemoveObject(outsider);
    row.RemoveObject(b);  // no longer a member
    EXPECT_EQ(row.Count(), 2);
    EXPECT_EQ(outsider.transform().localPosition(), (engine::Vec3{4, 2, 0}));

    // The reference tests false once its object has been destroyed, which a plain pointer could
    // not tell.
    engine::Ref<GameObject> last = &c;
    row.RemoveLastObject();
    RunFrames(1);
    EXPECT_FALSE(last);
    EXPECT_EQ(Xs(row), (std::vector<float>{0}));
    EXPECT_EQ(row.GetObjectAt(0), &a);

    row.RemoveLastObject();
    row.RemoveLastObject();  // empty row: nothing
    EXPECT_EQ(row.Count(), 0);

    row.AddObject(Plain("d"));
    row.AddObject(Plain("e"));
    // Moves the members immediately: two centred at spacing 3 stand at -1.5 and 1.5.
    row.SetSpacing(3);
    EXPECT_EQ(Xs(row), (std::vector<float>{-1.5f, 1.5f}));
}

TEST_F(RowLayout, ClearingWithoutShrinkDestroysAtTheEndOfTheFrame) {
    auto& row = Row();
    engine::Ref<GameObject> a = &row.AddObject(Plain("a"));
    engine::Ref<GameObject> b = &row.AddObject(Plain("b"));
    row.RemoveAllChildren(false);
    // The count falls at once, although the objects themselves go only when the frame ends.
    EXPECT_EQ(row.Count(), 0);
    RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// A shrinking clear parts membership from existence: the members stop counting right away but live
// on as children until their scale is 0.
TEST_F(RowLayout, ShrinkingMembersLeaveAtOnceAndVanishAFrameAfterReachingZero) {
    RunFrames(1);
    auto& row = Row();
    GameObject& a = row.AddObject(Plain("a"));
    // Starts from a scale of 2 to show that the shrink begins at the member's current scale and
    // not at 1.
    a.transform().SetLocalScale({2, 2, 2});
    engine::Ref<GameObject> first = &a;
    engine::Ref<GameObject> second = &row.AddObject(Plain("b"));

    row.RemoveAllChildren(true);
    EXPECT_EQ(row.Count(), 0);
    // A newcomer is laid out as if the row were empty; the leaving ones keep their place.
    GameObject& newcomer = row.AddObject(Plain("new"));
    EXPECT_EQ(newcomer.transform().localPosition().x, 0);
    // The first of two centred members stood at -0.5, and the newcomer's layout must not pull it
    // along.
    EXPECT_FLOAT_EQ(first->transform().localPosition().x, -0.5f);

    RunFor(0.1f);
    ASSERT_TRUE(first);
    const float midway = first->transform().localScale().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 2);
    EXPECT_FLOAT_EQ(first->transform().localScale().y, midway);
    EXPECT_EQ(newcomer.transform().localScale(), (engine::Vec3{1, 1, 1}));

    // Steps frame by frame to catch the moment the scale is 0 but the object is still there. The
    // limit of 30 keeps a shrink that never ends from hanging the test: the counter would then end
    // at 31 and fail the check for 20.
    int frames = 0;
    while (first->transform().localScale().x > 0 && frames++ < 30) RunFrames(1);
    ASSERT_TRUE(first) << "destroyed before reaching zero";
    EXPECT_EQ(first->transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_LE(frames, 20);  // about 0.25 s, not a stalled routine
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(newcomer.IsAlive());
}

// Destroys the row 0.1 s into the shrink. The member goes with its parent, and the extra half
// second shows that no step of the shrink runs on objects that are gone.
TEST_F(RowLayout, ShrinkingStopsWithTheRowAndItsChildrenGoWithIt) {
    RunFrames(1);
    auto& row = Row();
    engine::Ref<GameObject> member = &row.AddObject(Plain("a"));
    row.RemoveAllChildren(true);
    RunFor(0.1f);
    engine::Destroy(&row.gameObject());
    RunFrames(1);
    EXPECT_FALSE(member);
    RunFor(0.5f);  // nothing left to step on
}

}  // namespace
