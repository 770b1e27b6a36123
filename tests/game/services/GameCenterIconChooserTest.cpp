/*
 * Checks which picture a button shows once the icon chooser has started. The chooser sits on the
 * button's object, is given one icon per platform and puts the Android one on the graphic the
 * button tints, be it the button's own image or a child's. With no image to use, it logs a
 * warning.
 */
#include "game/services/GameCenterIconChooser.h"

#include "engine/core/GameObject.h"
#include "engine/render/Framebuffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

// The tests compare sprite pointers, not pixels; name and colour only tell the icons apart for a
// reader.
engine::SpritePtr Icon(const char* name, uint32_t rgb) {
    return engine::MakeSprite(engine::Framebuffer::Solid(8, 8, engine::Color::FromHex(rgb)), name);
}

class GameCenterIconChooserTest : public HeadlessTest {};

// The button shows the Android icon, on its own image or on the graphic it tints.
TEST_F(GameCenterIconChooserTest, TheButtonShowsTheAndroidIcon) {
    auto* canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
    auto android = Icon("android", 0x3ddc84), ios = Icon("ios", 0xffffff);
    for (bool tintedChild : {false, true}) {
        SCOPED_TRACE(tintedChild ? "image on a child" : "image on the button");
        engine::Button* button = engine::DefaultControls::CreateButton(
            canvas->transform(), "GamesButton", "", {0, 0}, {40, 40}, engine::Color::white(),
            engine::Color::white());
        engine::Image* own = button->GetComponent<engine::Image>();
        engine::Image* shown = own;
        if (tintedChild) {
            shown = engine::DefaultControls::CreateImage(button->transform(), "Icon",
                                                         engine::Color::white(), {0, 0}, {32, 32});
            // Must be set before the tick below, in which the chooser starts and looks for the
            // image.
            button->targetGraphic = shown;
        }
        auto* chooser = button->gameObject().AddComponent<GameCenterIconChooser>();
        chooser->androidIcon = android;
        chooser->iosIcon = ios;
        tick();
        EXPECT_EQ(chooser->button.get(), button);
        EXPECT_EQ(shown->sprite, android);
        if (tintedChild) {
            // The button's own image must stay empty, or the icon would be drawn twice.
            EXPECT_EQ(own->sprite, nullptr);
        }
    }
}

TEST_F(GameCenterIconChooserTest, WithoutAnImageItOnlyWarns) {
    auto* chooser = engine::GameObject::Create("Bare")->AddComponent<GameCenterIconChooser>();
    chooser->androidIcon = Icon("android", 0x3ddc84);
    tick();
    // The warning names the object, so the faulty one can be found in a scene.
    EXPECT_TRUE(log().Contains("GameCenterIconChooser on Bare: no button image",
                               engine::LogLevel::Warning));
}

}  // namespace
}  // namespace velkor::test
