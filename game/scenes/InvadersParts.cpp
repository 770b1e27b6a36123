// What the three arcade scenes share: the sheet, the camera, the canvas and its pads, the
// invader, missile and explosion templates, the cannon and the initials table.
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeScenes.h"
#include "game/scenes/SceneValidator.h"
#include "game/arcade/HighScoresView.h"
#include "game/arcade/Invaders.h"
#include "game/scenes/InvadersScenes.h"
#include "game/ui/LocalizedText.h"

namespace velkor::invaders {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr engine::Color kCream = engine::Color::FromHex(0xfff4d6);
constexpr engine::Color kPad = engine::Color::FromHex(0x2e1f5e, 0.3f);
// Invaders and the cannon share the lowest layer, missiles lie above them and explosions on top.
// Tracers use kMissileOrder - 1 = 19, just behind their missile.
constexpr int kInvaderOrder = 10, kMissileOrder = 20, kFxOrder = 30;

// Shows its frames one after another, then removes its object.
class ArcadeFlipbook : public engine::Component {
  public:
    // If this stays empty, as it does without a sheet, the first Update already finds 0 >= 0 and
    // removes the object.
    std::vector<engine::SpritePtr> frames;
    // Seconds per frame; it divides the elapsed time, so it must be above zero.
    float frameTime = 0.08f;
    void Update() override {
        elapsed_ += engine::Time::deltaTime();
        // The index comes from total time, so a slow game frame skips pictures instead of
        // stretching the animation. At 0.08 s, 0.1 s elapsed gives frame 1 and 0.17 s gives index
        // 2, past the end of a two-frame list.
        const size_t i = static_cast<size_t>(elapsed_ / frameTime);
        if (i >= frames.size()) {
            engine::Destroy(&gameObject());
            // Needed because i is out of range here and the line below would read past the end of
            // the list.
            return;
        }
        if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = frames[i];
    }

  private:
    float elapsed_ = 0;
};

// Lays the drawn rows out from the container's top, one row height apart, in sibling order.
class TableRows : public engine::Component {
  public:
    float rowHeight = 17;
    // Runs every frame after the Update calls, so rows added, removed or reordered fall into place
    // without telling this component. With rowHeight 20 they sit at 0, -20, -40 and so on.
    void LateUpdate() override {
        int i = 0;
        for (engine::Transform* row : transform().children())
            engine::RectTransform::Of(row->gameObject())
                .SetAnchoredPosition({0, -rowHeight * static_cast<float>(i++)});
    }
};

engine::SpriteRenderer* View(GameObject* g, const std::string& sprite, int order) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    // Without a sheet the renderer is still added, with a null sprite, so the object keeps working
    // unseen.
    r->sprite = Sheet() ? Sheet()->Find(sprite) : nullptr;
    r->sortingOrder = order;
    return r;
}

// A kinematic body is moved by code, not by forces, and a trigger reports overlaps without
// pushing, so invaders, missiles and the cannon can meet without knocking each other about.
void Trigger(GameObject* g, Vector2 size) {
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

void Sound(GameObject* g, const std::string& clip) {
    auto* s = g->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    s->SetPlayOnAwake(true);
}

// Returns a builder that runs later, once for each explosion. It captures name, prefix and clip as
// pointers, not as copies of the text, so callers must pass string literals or other storage that
// outlives the prefab.
engine::Prefab Explosion(const char* name, const char* prefix, float frameTime,
                         const char* clip) {
    return [=] {
        GameObject* g = GameObject::Create(name);
        // Shows frame 0 at once, so the object has a picture before the flipbook's first Update.
        View(g, std::string(prefix) + "0", kFxOrder);
        auto* book = g->AddComponent<ArcadeFlipbook>();
        // The frame names are the prefix plus an index, for example "explosion_invader_0" and
        // "explosion_invader_1"; a longer animation needs this count raised too.
        for (int i = 0; i < 2; ++i)
            if (Sheet()) book->frames.push_back(Sheet()->Find(prefix + std::to_string(i)));
        book->frameTime = frameTime;
        Sound(g, clip);
        return g;
    };
}

engine::Prefab Missile(const InvadersTuning& t, const char* name, const char* tag,
                       const char* sprite, bool fromCannon) {
    // Although t is a reference, capturing by value copies the whole tuning, so the prefab stays
    // valid after the caller's tuning is gone. The name, tag and sprite are copied only as
    // pointers and must be literals or similarly long-lived.
    return [=] {
        GameObject* g = GameObject::Create(name);
        g->SetTag(tag);
        View(g, sprite, kMissileOrder);
        Trigger(g, t.missileBox);
        auto* m = g->AddComponent<MissileController>();
        m->yvel = fromCannon ? t.cannonMissileSpeed : 0.12f;
        m->enemyVel = t.enemyMissileSpeed;
        m->tracerLife = t.tracerLife;
        // The trail object has a renderer and nothing that ends it; its lifetime is set on the
        // missile, through tracerLife.
        m->Tracer = [] {
            GameObject* trail = GameObject::Create("Tracer");
            View(trail, "tracer", kMissileOrder - 1);
            return trail;
        };
        if (fromCannon) Sound(g, "arcade/cannon_shot");
        return g;
    };
}

}  // namespace

// Can be null when the sheet isn't available, so callers test the result before calling Find.
engine::SpriteSheetPtr Sheet() {
    return engine::Resources::LoadSheet(kArcadeSheet);
}

GameObject* BuildCamera(const InvadersTuning& t) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    // Half the view's height: 2 x 5.625 = 11.25 units, which holds the field's 10.4 with a small
    // margin above and below.
    cam->orthographicSize = t.orthographicSize;
    cam->backgroundColor = engine::Color::FromHex(0x0b0a1f);
    auto* fade = g->AddComponent<InvadersCameraController>();
    fade->fadeSpeedIn = t.fadeSpeedIn;
    fade->targetFrameRate = t.targetFrameRate;
    // The same colour as the camera background, so the fade-in appears to start from the empty
    // field.
    fade->fadeTextureLoading = engine::Framebuffer::Solid(4, 4, engine::Color::FromHex(0x0b0a1f));
    auto* quit = g->AddComponent<ApplicationQuitter>();
    quit->AllowEscapeToQuit = t.AllowEscapeToQuit;
    return g;
}

Stage BeginScene(const char* scene, const InvadersTuning& t) {
    SceneValidator check;
    check.Add(CheckInvadersTuning(t));
    if (!check.AcceptOrRefuse(scene)) {
        // Uses default values because t has just been refused. The returned Stage is empty even
        // though this camera exists, so callers must test canvas before using either pointer.
        BuildCamera(InvadersTuning{});
        return {};
    }
    // Braced initialisers are evaluated left to right, so the camera is created before the canvas.
    return {BuildCamera(t), BuildCanvas("ArcadeCanvas")};
}

engine::Canvas* BuildCanvas(const std::string& name) {
    return engine::DefaultControls::CreateCanvas(name);
}

// The text starts empty in both cases. With a key, LocalizedText supplies the words; with an empty
// key the caller or a manager writes them, as for scores.
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& key,
                    int size, Vector2 at, Vector2 box) {
    engine::Text* text =
        engine::DefaultControls::CreateText(parent, name, "", size, kCream, at, box);
    if (!key.empty()) text->gameObject().AddComponent<LocalizedText>()->key = key;
    return text;
}

// Each pad carries an input name, a value and whether it acts as a button. Opposite directions
// share one axis with opposite signs: left sends -1 and right +1 on "Horizontal".
void BuildTouchPads(engine::Transform& canvas, bool letters) {
    struct Pad {
        const char* name;
        const char* input;
        float value;
        bool button;
        Vector2 at, size;
        const char* mark;
    };
    // Thumb-sized areas at the screen's edges, see-through so the field shows under them.
    std::vector<Pad> pads{
        {"PadLeft", "Horizontal", -1, false, {-280, -140}, {72, 72}, "<"},
        {"PadRight", "Horizontal", 1, false, {-200, -140}, {72, 72}, ">"},
        {"PadFire", "Fire1", 1, true, {270, -140}, {90, 72}, "*"},
        {"PadExit", "Exit", 1, true, {290, 160}, {44, 30}, "x"},
    };
    if (letters) {
        // The two pads are stacked with a gap between them: up covers y -130 to -90 and down
        // covers -178 to -138. Their right edge at x 206 stays clear of the fire pad, which begins
        // at 225.
        pads.push_back({"PadUp", "Vertical", 1, false, {170, -110}, {72, 40}, "^"});
        pads.push_back({"PadDown", "Vertical", -1, false, {170, -158}, {72, 40}, "v"});
    }
    for (const Pad& p : pads) {
        engine::Image* img = engine::DefaultControls::CreateImage(canvas, p.name, kPad, p.at, p.size);
        auto* pad = img->gameObject().AddComponent<ArcadeTouchPad>();
        pad->input = p.input;
        pad->value = p.value;
        pad->button = p.button;
        engine::Text* mark = engine::DefaultControls::CreateText(
            img->transform(), "Mark", p.mark, 16, engine::Color::FromHex(0x5b2a86), {0, 0}, p.size);
        // The mark is as large as its pad and lies over it, so it must let touches through to the
        // pad's image.
        mark->raycastTarget = false;
    }
}

// The kind must be 0 to 2, since the array index is unchecked. Only the chosen entry and the box
// size are copied into the prefab, which therefore does not depend on t staying alive.
engine::Prefab InvaderTemplate(const InvadersTuning& t, int kind) {
    const InvaderKind k = t.invaders[static_cast<size_t>(kind)];
    const Vector2 box = t.invaderBox;
    return [k, box] {
        GameObject* g = GameObject::Create("Invader");
        g->SetTag("Enemy");
        // Starts on the first of the two frames that the controller is given below.
        View(g, k.frame1, kInvaderOrder);
        Trigger(g, box);
        auto* e = g->AddComponent<EnemyController>();
        if (Sheet()) {
            e->SpriteFrame1 = Sheet()->Find(k.frame1);
            e->SpriteFrame2 = Sheet()->Find(k.frame2);
        }
        e->ScoreValue = k.scoreValue;
        return g;
    };
}

engine::Prefab CannonMissileTemplate(const InvadersTuning& t) {
    return Missile(t, "CannonMissile", "Missile", "missile_cannon", true);
}
engine::Prefab EnemyMissileTemplate(const InvadersTuning& t) {
    return Missile(t, "EnemyMissile", "EnemyMissile", "missile_enemy", false);
}
engine::Prefab InvaderExplosion(const InvadersTuning& t) {
    return Explosion("InvaderExplosion", "explosion_invader_", t.explosionFrameTime,
                     "arcade/invader_explosion");
}
engine::Prefab CannonExplosion(const InvadersTuning& t) {
    return Explosion("CannonExplosion", "explosion_cannon_", t.cannonExplosionFrameTime,
                     "arcade/cannon_explosion");
}

// Shared by the attract demo and the game. The missile prefab holds its own copy of the tuning, so
// the cannon can go on firing after the scene's builder has returned.
GameObject* BuildCannon(const InvadersTuning& t, bool autoMode) {
    GameObject* g = GameObject::Create("Cannon");
    g->SetTag("Player");
    g->transform().SetPosition({0, t.cannonY, 0});
    View(g, "cannon", kInvaderOrder);
    Trigger(g, t.cannonBox);
    auto* c = g->AddComponent<InvadersPlayerController>();
    c->autoMode = autoMode;
    c->vel = t.cannonSpeed;
    c->cannonMissileTemplate = CannonMissileTemplate(t);
    return g;
}

// Splits the table in three: the view on the outer object, a "Rows" container that TableRows lays
// out, and a renderer that builds a single row on request. No rows exist until that renderer is
// called.
HighScoresViewManager* BuildTable(const InvadersTuning& t, engine::Transform& canvas) {
    GameObject* table = GameObject::Create("HighScores", &canvas);
    engine::RectTransform::Of(*table).sizeDelta = {220, t.rowHeight * 10};
    auto* view = table->AddComponent<HighScoresViewManager>();
    GameObject* rows = GameObject::Create("Rows", &table->transform());
    engine::RectTransform& rowsRect = engine::RectTransform::Of(*rows);
    rowsRect.sizeDelta = {200, t.rowHeight};
    rowsRect.SetAnchoredPosition(t.tableTop);
    rows->AddComponent<TableRows>()->rowHeight = t.rowHeight;
    view->HighScoresContainer = rows;
    // The renderer runs later, when t may be gone: the scene builders' default argument is a
    // temporary that ends with the call. Capturing this copy keeps the values alive.
    const InvadersTuning tuning = t;
    view->HighScoresRenderer = [tuning] {
        GameObject* row = GameObject::Create("Row");
        engine::RectTransform::Of(*row).sizeDelta = {200, tuning.rowHeight};
        auto* hs = row->AddComponent<HighScoreController>();
        using engine::DefaultControls;
        // The initials' box starts at the first letter's left edge.
        hs->playerInitials = DefaultControls::CreateText(
            row->transform(), "Initials", "", tuning.rowFontSize, kCream,
            {tuning.initialsX + 30, tuning.textY}, {60, tuning.rowHeight}, engine::TextAnchor::MiddleLeft);
        // Right-aligned in a box 120 wide centred on scoreX, so with the default 20 the scores end
        // at 20 + 60 = 80 whatever their number of digits.
        hs->scoreText = DefaultControls::CreateText(
            row->transform(), "Score", "", tuning.rowFontSize, engine::Color::FromHex(0xffd23f),
            {tuning.scoreX, tuning.textY}, {120, tuning.rowHeight}, engine::TextAnchor::MiddleRight);
        // Placed at letter position 0 and parented to the row, so its offset is relative to that
        // row wherever TableRows puts it.
        engine::Image* caret = DefaultControls::CreateImage(
            row->transform(), "Caret", engine::Color::white(), CaretAnchoredPosition(0), {6, 3});
        caret->sprite = Sheet() ? Sheet()->Find("caret") : nullptr;
        // Hidden by default, so a row that only displays a score shows no caret.
        caret->gameObject().SetActive(false);
        hs->Caret = caret;
        // Returned without a parent; TableRows positions it only once it has been placed under
        // "Rows".
        return row;
    };
    return view;
}

}  // namespace velkor::invaders
