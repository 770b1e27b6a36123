// Screenshot sharing: in the run scenes the screens hide their controls, the finished frame is
// read at its end, shared, and the controls come back whatever the share sheet says; elsewhere
// nothing is hidden.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "game/services/ShareScreenshot.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

using engine::Framebuffer;
using engine::GameObject;

// The same colour as the test control's, so its pixels can be counted in a frame by exact
// comparison.
constexpr engine::Pixel kMagenta = engine::PixelFromHex(0xff00ff);

// Stands for a scene's screens: hides one control for the picture and brings it back, noting
// each step with how many shares had gone by then.
class FakeScreens : public engine::Component {
  public:
    engine::Ref<ShareScreenshot> share;
    engine::Ref<GameObject> control;
    engine::RecordingShare* sheet = nullptr;
    std::vector<std::string> steps;

    // Connects in Start, which runs in the first tick after creation, so share and sheet have to
    // be filled in before that tick.
    void Start() override {
        share->onPrepareForScreenshot.Connect(this, &FakeScreens::Prepare);
        share->onScreenshotDone.Connect(this, &FakeScreens::Done);
    }
    void Prepare() {
        // Recording the number of shares gives the order: "prepare after 0" and "done after 1"
        // mean that the controls came back only after the picture had gone out.
        steps.push_back("prepare after " + std::to_string(sheet->shared.size()));
        // A test may run without a control; the steps are noted all the same.
        if (control) control->SetActive(false);
    }
    void Done() {
        steps.push_back("done after " + std::to_string(sheet->shared.size()));
        if (control) control->SetActive(true);
    }
};

class ShareScreenshotTest : public RunSceneTest {
  protected:
    engine::RecordingShare& UseRecording() {
        // The sheet belongs to the current runtime, so this has to be called again after each
        // restartRuntime.
        sheet = &runtime().Service<engine::ShareSheet>().UseRecording();
        return *sheet;
    }
    // The loaded run scene's sharing, with a magenta control in the middle of its canvas.
    void LoadRun(int scene = kSceneEndless1) {
        UseRecording();
        Load(true, scene);
        runFor(1);  // the scene's fade-in is over
        // In the run scenes the sharing component sits on the game manager's own object, so the
        // test uses the scene's and adds none.
        share = gm().GetComponent<ShareScreenshot>();
        ASSERT_NE(share, nullptr);
        ASSERT_NE(rec().theCanvas, nullptr);
        control = &engine::DefaultControls::CreateImage(rec().theCanvas->transform(), "Control",
                                                        engine::Color::FromHex(0xff00ff),
                                                        {0, 0}, {640, 360})
                       ->gameObject();
        Listen(share);
    }
    // Takes the control and sheet from the fixture as they are now, so both must be set first. The
    // fields are filled before the ticks because FakeScreens connects its handlers in Start.
    void Listen(ShareScreenshot* to) {
        screens = GameObject::Create("Screens")->AddComponent<FakeScreens>();
        screens->share = to;
        screens->control = control;
        screens->sheet = sheet;
        tick(2);  // the new control is laid out, then drawn
    }
    // The control's pixels in a picture (other screens may cover parts of it).
    static size_t Magenta(const engine::Pixel* pixels, size_t n) {
        // Counts exact matches only, so a pixel blended with something else is left out. The tests
        // therefore ask for more than 1000 when the control shows, and for exactly 0 when it is
        // hidden.
        return static_cast<size_t>(std::count(pixels, pixels + n, kMagenta));
    }
    static size_t Magenta(const Framebuffer& fb) {
        return Magenta(fb.pixels(), static_cast<size_t>(fb.width()) * fb.height());
    }
    // A reference to the live frame, not a copy: a captured picture has to be compared with it
    // before the next tick draws over it.
    static const Framebuffer& Frame() { return engine::RenderSystem::Get().framebuffer(); }

    engine::RecordingShare* sheet = nullptr;
    ShareScreenshot* share = nullptr;
    GameObject* control = nullptr;
    FakeScreens* screens = nullptr;
};

TEST_F(ShareScreenshotTest, InBothRunScenesTheControlsHideForTheFinishedFrameAndComeBack) {
    for (int scene : {kSceneEndless1, kSceneEndless2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        restartRuntime();
        LoadRun(scene);
        ASSERT_GT(Magenta(Frame()), 1000u) << "the control shows before the picture";
        EXPECT_TRUE(share->endlessScene);
        EXPECT_FALSE(share->apartmentScene);

        share->SaveAndShareScreenshot("I scored 1234 points in #Velkor! https://velkor.game/");
        // Hiding happens inside the call, before it returns. The capture has to wait, because the
        // last finished frame still shows the control.
        EXPECT_EQ(screens->steps, std::vector<std::string>{"prepare after 0"});
        EXPECT_FALSE(control->activeSelf());
        EXPECT_TRUE(share->capturing()) << "the picture waits for the end of the frame";
        EXPECT_TRUE(sheet->shared.empty());

        // One tick covers the rest: the frame is drawn without the control, read, shared, and then
        // the control is switched on again.
        tick();
        EXPECT_EQ(screens->steps, (std::vector<std::string>{"prepare after 0", "done after 1"}));
        EXPECT_TRUE(control->activeSelf());
        ASSERT_EQ(sheet->shared.size(), 1u);
        const engine::SharePayload& p = sheet->shared[0];
        EXPECT_EQ(p.text, "I scored 1234 points in #Velkor! https://velkor.game/");
        ASSERT_TRUE(p.image);
        EXPECT_EQ(p.image->width, engine::RenderSystem::kWidth);
        EXPECT_EQ(p.image->height, engine::RenderSystem::kHeight);
        // The frame this tick finished, with the control hidden.
        const Framebuffer& frame = Frame();
        ASSERT_EQ(p.image->pixels.size(), static_cast<size_t>(frame.width()) * frame.height());
        // Pixel for pixel the same as the frame, so the picture is neither scaled nor flipped nor
        // taken from another frame.
        EXPECT_TRUE(std::equal(p.image->pixels.begin(), p.image->pixels.end(), frame.pixels()));
        EXPECT_EQ(Magenta(p.image->pixels.data(), p.image->pixels.size()), 0u);
        ASSERT_TRUE(share->tempScreenshot);
        EXPECT_TRUE(share->tempScreenshot->framebuffer() == frame);

        tick();
        // A further tick is needed because the control came back only after the previous frame had
        // been drawn.
        EXPECT_GT(Magenta(Frame()), 1000u) << "the control is drawn again";
    }
}

TEST_F(ShareScreenshotTest, AFailingShareStillRestoresTheControls) {
    LoadRun();
    sheet->fail = true;
    share->SaveAndShareScreenshot("I scored 5 points in rage #Velkor! https://velkor.game/");
    tick();
    // The count stays at 0 because a failed share is not recorded, yet the done step still comes.
    EXPECT_EQ(screens->steps, (std::vector<std::string>{"prepare after 0", "done after 0"}));
    EXPECT_TRUE(control->activeSelf());
    EXPECT_TRUE(log().Contains("Share failed: told to fail", engine::LogLevel::Warning));
    EXPECT_TRUE(log().Contains("Screenshot not shared", engine::LogLevel::Warning));
    // The next press works as ever.
    sheet->fail = false;
    // Also shows that the failure did not leave the component in its capturing state, in which a
    // press is ignored.
    share->SaveAndShareScreenshot("again");
    tick();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].text, "again");
}

TEST_F(ShareScreenshotTest, TheLeftoverPictureIsDeletedOnlyWhenPresent) {
    const std::string data = engine::Files::PersistentDataPath();
    const std::string leftover = data + "/Velkor.png";
    // Its name begins with the full name of the leftover, so deleting by prefix or pattern instead
    // of by exact path would remove it too.
    const std::string neighbour = data + "/Velkor.png.bak";
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "absent");
        restartRuntime();
        LoadRun();
        ASSERT_TRUE(engine::Files::WriteFileAtomic(neighbour, "keep"));
        if (present) {
            ASSERT_TRUE(engine::Files::WriteFileAtomic(leftover, "old picture"));
        }
        share->SaveAndShareScreenshot("text");
        // Checked before the tick: the old file goes at the press itself, not at the end of the
        // frame.
        EXPECT_FALSE(engine::Files::Exists(leftover));
        EXPECT_EQ(engine::Files::ReadFile(neighbour), "keep");
        // Holds in both passes, so a file that is simply absent must not be reported as a failed
        // deletion.
        EXPECT_FALSE(log().Contains("Could not delete the old screenshot"));
        tick();
        EXPECT_FALSE(engine::Files::Exists(leftover)) << "the picture itself is not written";
        EXPECT_EQ(sheet->shared.size(), 1u);
    }
}

TEST_F(ShareScreenshotTest, ASecondPressDuringTheCaptureSharesOnce) {
    LoadRun();
    share->SaveAndShareScreenshot("one");
    // Both further presses, this one and the one without saving, are dropped and not queued. The
    // text of the first is kept, and the screens are asked to hide only once.
    share->SaveAndShareScreenshot("two");
    share->ShareScreenshotWithoutSaving();
    tick();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].text, "one");
    EXPECT_EQ(screens->steps, (std::vector<std::string>{"prepare after 0", "done after 1"}));
}

TEST_F(ShareScreenshotTest, TheSlowCaptureHidesNothingSharesNothingAndKeepsOnePicture) {
    LoadRun();
    // With no picture kept yet, the call only logs; nothing reaches the share sheet.
    share->ShareTempScreenshot();
    EXPECT_TRUE(log().Contains("No screenshot taken yet: nothing to share"));
    EXPECT_TRUE(sheet->shared.empty());

    share->TakeTempScreenshotWithoutSharing();
    tick();
    EXPECT_FALSE(share->tempScreenshot) << "the slow capture takes a few steps";
    // Three steps and a small margin. The single tick above was not enough, which tells this
    // capture from the one that ends with its frame.
    runFor(3 * ShareScreenshot::kDelayedStep + 0.05);
    ASSERT_TRUE(share->tempScreenshot);
    EXPECT_FALSE(share->capturing());
    EXPECT_TRUE(screens->steps.empty());
    EXPECT_TRUE(sheet->shared.empty());
    EXPECT_GT(Magenta(share->tempScreenshot->framebuffer()), 1000u) << "nothing was hidden";

    // The picture is already there, so it is shared within the call, with no tick and no hiding.
    share->ShareTempScreenshot();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].text, "");
    EXPECT_EQ(sheet->shared[0].image->width, engine::RenderSystem::kWidth);
    EXPECT_TRUE(screens->steps.empty());

    // A new capture replaces the kept one, which is freed.
    std::weak_ptr<engine::RenderTexture> old = share->tempScreenshot;
    share->SaveAndShareScreenshot("new");
    tick();
    EXPECT_TRUE(old.expired());
    share->ShareTempScreenshot("with a text");
    // Three shares by now: the kept picture, the new capture, and that capture again with a text.
    ASSERT_EQ(sheet->shared.size(), 3u);
    EXPECT_EQ(sheet->shared[2].text, "with a text");
}

// Another scene kind has no screens taking part: nothing is hidden, the share still goes.
TEST_F(ShareScreenshotTest, OutsideTheHubAndTheRunsNothingIsHidden) {
    struct Case {
        int buildIndex;
        bool hub;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
        restartRuntime();
        std::vector<engine::SceneDefinition> table;
        // Fills the table up to the tested index, so the scene loaded is the last one and has
        // exactly that build index. Index 1 is the one taken for the hub.
        for (int i = 0; i <= c.buildIndex; ++i)
            table.push_back({"Scene" + std::to_string(i), [] {
                                 GameObject* cam = GameObject::Create("Main Camera");
                                 cam->SetTag("MainCamera");
                                 cam->AddComponent<engine::Camera>();
                                 GameObject::Create("Share")->AddComponent<ShareScreenshot>();
                             }});
        engine::SceneManager::SetBuildTable(table);
        runtime().LoadSceneNow(c.buildIndex);
        UseRecording();
        auto* s = engine::FindObjectOfType<ShareScreenshot>();
        ASSERT_NE(s, nullptr);
        // These scenes have no control to hide, so Listen must hand on a null one; the recorded
        // steps alone show whether the screens were asked.
        control = nullptr;
        Listen(s);
        EXPECT_EQ(s->apartmentScene, c.hub);
        EXPECT_FALSE(s->endlessScene);
        EXPECT_EQ(s->mainCamera.get(), engine::Camera::main());
        s->ShareScreenshotWithoutSaving();
        tick();
        ASSERT_EQ(sheet->shared.size(), 1u);
        EXPECT_EQ(sheet->shared[0].text, "");
        if (c.hub) {
            EXPECT_EQ(screens->steps,
                      (std::vector<std::string>{"prepare after 0", "done after 1"}));
        } else {
            EXPECT_TRUE(screens->steps.empty());
        }
    }
}

// An object switched off mid-capture stops the capture; what it hid comes back, and the next
// press works.
TEST_F(ShareScreenshotTest, SwitchedOffMidCaptureTheControlsComeBack) {
    // The scene with the sharing component is second in the table because build index 1 counts as
    // the hub, where the screens are asked to hide. In other small scenes no step would be noted.
    engine::SceneManager::SetBuildTable({{"Start", [] {}}, {"Apartment", [] {
                                              GameObject::Create("Main Camera")
                                                  ->AddComponent<engine::Camera>();
                                              GameObject::Create("Share")
                                                  ->AddComponent<ShareScreenshot>();
                                          }}});
    runtime().LoadSceneNow(1);
    UseRecording();
    auto* s = engine::FindObjectOfType<ShareScreenshot>();
    ASSERT_NE(s, nullptr);
    control = GameObject::Create("Control");
    Listen(s);
    s->SaveAndShareScreenshot("text");
    EXPECT_FALSE(control->activeSelf());
    s->gameObject().SetActive(false);
    // Switching the object off restores the control at once, without a tick. The 0 shows that this
    // came from the interruption and not from a finished share.
    EXPECT_EQ(screens->steps, (std::vector<std::string>{"prepare after 0", "done after 0"}));
    EXPECT_TRUE(control->activeSelf());
    // Passes the end of the frame at which the interrupted capture would have shared its picture.
    tick();
    EXPECT_TRUE(sheet->shared.empty());
    s->gameObject().SetActive(true);
    s->SaveAndShareScreenshot("again");
    tick();
    ASSERT_EQ(sheet->shared.size(), 1u);
    // Two pairs of prepare and done: one from the interrupted press, one from the press that
    // worked.
    EXPECT_EQ(screens->steps.size(), 4u);
    EXPECT_TRUE(control->activeSelf());
}

}  // namespace
}  // namespace velkor::test
