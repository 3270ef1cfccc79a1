// The gallery: which still buttons the unlock flags enable, the two viewers and the way back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/KeyCode.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tabs/Gallery.h"
#include "tests/tabs/TabsTestKit.h"

namespace {

// Checks the gallery through its list: a test sets unlock flags in the store, shows the gallery,
// and inspects or taps the buttons it was built with. The flags have to be written before
// showGallery, and a changed flag is followed by showing the gallery again. buttonsOf turns a list
// row into buttons by position, and enabled and the tests index into its result. The viewer cases
// then look for what a tap hung on the gallery itself and tap that to close it.
class GalleryTest : public tabstest::TabsTest {
protected:
    Gallery* showGallery() { return dynamic_cast<Gallery*>(show<Gallery>(Common::kSceneGallery)); }
    // Row 0 holds the opening still; rows 1 to 4 a heroine's stills, left to right.
    static std::vector<engine::Button*> buttonsOf(Gallery* gallery, std::size_t row) {
        std::vector<engine::Button*> buttons;
        // Only direct children of the row are looked at, and those that are not buttons fail the
        // cast and are skipped.
        for (const auto& child : gallery->listView->getItem(row)->getChildren()) {
            if (auto* button = dynamic_cast<engine::Button*>(child.get())) buttons.push_back(button);
        }
        // Sorting by x makes index k the still numbered k + 1, whatever order the row's children
        // were added in. The positions share one parent, so they can be compared as they are.
        std::sort(buttons.begin(), buttons.end(),
                  [](engine::Button* a, engine::Button* b) { return a->getPosition().x < b->getPosition().x; });
        return buttons;
    }
    static std::string shownFrame(engine::Button* button) {
        // This is the frame being drawn, which for a locked still differs from the button's normal
        // picture. A sprite without a frame gives a name that matches no icon.
        engine::SpriteFrame* frame = button->getPictureSprite()->getSpriteFrame();
        return frame ? frame->getName() : "<none>";
    }
    // Which of the thirteen buttons take taps, row by row.
    static std::vector<std::vector<bool>> enabled(Gallery* gallery) {
        std::vector<std::vector<bool>> rows;
        for (std::size_t row = 0; row < 5; ++row) {
            std::vector<bool> states;
            for (engine::Button* button : buttonsOf(gallery, row)) states.push_back(button->isEnabled());
            rows.push_back(states);
        }
        return rows;
    }
};

// The unlocked entries are whole store keys. The expected states are listed as the gallery's rows:
// one for the opening, then three each for Duzave, Misaki, Itsuki and Mayu.
struct UnlockCase {
    const char* name;
    std::vector<const char*> unlocked;
    std::vector<std::vector<bool>> enabled;
};

TEST_F(GalleryTest, EachFlagEnablesExactlyItsStill) {
    const std::vector<bool> none(3, false);
    // The third row shows that Duzave's flag 4 belongs to the opening in row 0: with her flags 4
    // and 1 set, row 0 is enabled and row 1 only at its first still.
    for (const UnlockCase& c : {
             UnlockCase{"nothing unlocked", {}, {{false}, none, none, none, none}},
             UnlockCase{
                 "Mayu's second still", {"eventStillUnlock_Mayu_2"}, {{false}, none, none, none, {false, true, false}}},
             UnlockCase{"the opening and Duzave's first",
                        {"eventStillUnlock_Duzave_4", "eventStillUnlock_Duzave_1"},
                        {{true}, {true, false, false}, none, none, none}},
             UnlockCase{"Misaki's and Itsuki's third",
                        {"eventStillUnlock_Misaki_3", "eventStillUnlock_Itsuki_3"},
                        {{false}, none, {false, false, true}, {false, false, true}, none}},
         }) {
        SCOPED_TRACE(c.name);
        // The store outlives each pass, so flags set by the row before must be cleared. rfind with
        // position 0 matches the prefix only at the start of a key, and writing only keys found by
        // the walk adds none to the store.
        for (const auto& [key, value] : store().values()) {
            if (key.rfind("eventStillUnlock_", 0) == 0) store().setBool(key, false);
        }
        for (const char* key : c.unlocked) store().setBool(key, true);
        Gallery* gallery = showGallery();
        // Stops the test here if rows are lacking, because enabled asks for rows 0 to 4 without
        // checking.
        ASSERT_EQ(gallery->listView->getItemCount(), 5u);
        EXPECT_EQ(enabled(gallery), c.enabled);
    }
    // Pins the key format that the literal keys in these tests spell out by hand.
    EXPECT_EQ(Gallery::unlockKey("Mayu", 2), "eventStillUnlock_Mayu_2");
}

TEST_F(GalleryTest, ButtonsShowTheirIconOrTheLock) {
    store().setBool("eventStillUnlock_Itsuki_1", true);
    Gallery* gallery = showGallery();
    const std::vector<engine::Button*> itsuki = buttonsOf(gallery, 3);
    EXPECT_EQ(itsuki[0]->getNormalPicture().name, "icon_gallery_Itsuki_1.png");
    // A locked still keeps its own icon as normal picture; only the frame drawn, checked below, is
    // the lock.
    EXPECT_EQ(itsuki[2]->getNormalPicture().name, "icon_gallery_Itsuki_3.png");
    EXPECT_EQ(shownFrame(itsuki[0]), "icon_gallery_Itsuki_1.png");
    EXPECT_EQ(shownFrame(itsuki[2]), "icon_gallery_lock.png");
    // The wide opening tile has a lock picture of its own.
    EXPECT_EQ(shownFrame(buttonsOf(gallery, 0)[0]), "icon_gallery_lock_2.png");
}

// The opening's wide tile spans the grid of stills below it, locked or not.
TEST_F(GalleryTest, TheOpeningTileSpansTheGridBelowIt) {
    constexpr float kSlack = 4.0f;
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        store().setBool(Gallery::unlockKey("Duzave", Gallery::kOpeningStill), unlocked);
        Gallery* gallery = showGallery();
        // World rectangles are needed because the tile and the stills sit in different list items,
        // so their own positions have different origins.
        const engine::Rect wide = engine::testing::worldRect(*buttonsOf(gallery, 0).front());
        for (std::size_t row = 1; row <= 4; ++row) {
            const std::vector<engine::Button*> stills = buttonsOf(gallery, row);
            // The row is sorted by x, so front and back are its leftmost and rightmost stills,
            // whose outer edges the tile must meet.
            EXPECT_NEAR(wide.minX(), engine::testing::worldRect(*stills.front()).minX(), kSlack) << row;
            EXPECT_NEAR(wide.maxX(), engine::testing::worldRect(*stills.back()).maxX(), kSlack) << row;
        }
    }
}

TEST_F(GalleryTest, TheOpeningStillScrollsSidewaysAndATapClosesEachViewer) {
    store().setBool("eventStillUnlock_Duzave_4", true);
    store().setBool("eventStillUnlock_Mayu_1", true);
    Gallery* gallery = showGallery();
    // Forgets any effect played so far, so that the check at the end covers only opening and
    // closing the viewers.
    app().audio().clear();

    tapNode(buttonsOf(gallery, 0)[0]);
    auto* strip = dynamic_cast<engine::ListView*>(gallery->getChildByTag(2002));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), 11);
    EXPECT_EQ(strip->getDirection(), engine::ScrollDirection::Horizontal);
    EXPECT_FALSE(strip->isBounceEnabled());
    EXPECT_EQ(dynamic_cast<engine::Button*>(strip->getItem(0))->getNormalPicture().name, "Duzave_still_op.jpg");
    tapNode(strip->getItem(0));
    EXPECT_EQ(gallery->getChildByTag(2002), nullptr);

    // Taken before the second viewer opens: the list must be at the same place once that viewer
    // has closed.
    const engine::Vec2 scrolled = gallery->listView->getInnerContainerPosition();
    tapNode(buttonsOf(gallery, 4)[0]);
    engine::Button* still = nullptr;
    // This viewer is a button placed directly on the gallery, so it is found by its picture among
    // the gallery's children.
    for (const auto& child : gallery->getChildren()) {
        auto* button = dynamic_cast<engine::Button*>(child.get());
        if (button && button->getNormalPicture().name == "Mayu_still_1.jpg") still = button;
    }
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getLocalZOrder(), 80);
    EXPECT_EQ(still->getParent(), gallery) << "not in a list: it does not scroll";
    const engine::RefPtr<engine::Button> held(still);  // the tap removes the viewer; keep it to look at it
    tapNode(still);
    // No parent means the tap took the viewer off the gallery.
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(gallery->listView->getInnerContainerPosition(), scrolled);
    EXPECT_TRUE(app().audio().effectsPlayed().empty()) << "the gallery is silent";
}

TEST_F(GalleryTest, TheBackKeyLeadsToMyPage) {
    showGallery();
    app().key(engine::KeyCode::Back);
    // Lets the slide to my page finish before the last change is read.
    app().settle();
    EXPECT_EQ(lastChange(), "TabMypage via SlideInFromLeft 0.3 s");
}

}  // namespace
