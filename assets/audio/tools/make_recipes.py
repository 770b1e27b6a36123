#!/usr/bin/env python3
"""Writes the generated recipes: the voice lines (babble that follows each line's syllables),
the barks and meows, and the coin ladder. Run from the repository root; the texts must match
game/audio/VoiceLines.h, which the subtitles read."""
import json, os, re

ROOT = "assets/audio"
NOTES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note(midi):
    return f"{NOTES[midi % 12]}{midi // 12 - 1}"


# Who speaks: their wave, pitch centre (MIDI) and pace.
VOICES = {
    "hero":   dict(wave="square", duty=0.25, base=57, tempo=150, vol=0.32),
    "joy":    dict(wave="triangle", base=72, tempo=170, vol=0.55),
    "darryl": dict(wave="saw", base=45, tempo=130, vol=0.28),
    "ben":    dict(wave="square", duty=0.5, base=62, tempo=160, vol=0.26),
}

LINES = [
    ("hero", "kill_0", "Byte the dust!"), ("hero", "kill_1", "Deleted!"),
    ("hero", "kill_2", "Game over, pal."), ("hero", "kill_3", "Back to the bin!"),
    ("hero", "spot_shooter_0", "Incoming fire!"), ("hero", "spot_shooter_1", "He's got a blaster."),
    ("hero", "spot_shooter_2", "Watch his aim."),
    ("hero", "spot_enemy_0", "Here they come!"), ("hero", "spot_enemy_1", "Bring it on!"),
    ("hero", "spot_enemy_2", "Another bug?"), ("hero", "spot_enemy_3", "Stay sharp."),
    ("hero", "start_normal", "Let's roll!"), ("hero", "start_hardcore", "No mercy today."),
    ("hero", "shake_phone", "Shake it!"), ("hero", "viruv_time", "Viruv time!"),
    ("hero", "lava_floor", "The floor is lava!"), ("hero", "shield_start", "Good boy, cover me!"),
    ("hero", "shield_end", "Shield's down."), ("hero", "evil_zudiz", "My evil twin?!"),
    ("hero", "meet_friend_0", "Welcome aboard!"), ("hero", "meet_friend_1", "Glad you're here."),
    ("hero", "meet_friend_2", "Let's ride together."),
    ("hero", "powerup_0", "Power up!"), ("hero", "powerup_1", "Oh yeah!"),
    ("hero", "powerup_2", "Now we're talking."),
    ("joy", "joy_save_0", "Thank you!"), ("joy", "joy_save_1", "Free at last!"),
    ("darryl", "darryl_save_0", "Owe you one."), ("darryl", "darryl_save_1", "About time."),
    ("ben", "ben_save_0", "Rad, thanks!"), ("ben", "ben_save_1", "Let's roll out!"),
    ("joy", "joy_power", "Shockwave!"), ("darryl", "darryl_power", "Lock and load!"),
    ("ben", "ben_power", "Roll with it!"),
    ("joy", "joy_bye", "See ya!"), ("darryl", "darryl_bye", "Later."), ("ben", "ben_bye", "Gotta roll!"),
    # The hub: the greeting on the first visit of a launch, the cheer, the praise after a bark.
    ("hero", "hi_again", "Hi again!"), ("hero", "rad", "Rad!"), ("hero", "good_boy", "Good boy!"),
]

# The intro's closing line, as the hero falls into the screen (the dog answers with a bark).
INTRO_LINES = [("hero", "intro/voice_hero_end", "Hold on, buddy! Here we go!")]


def syllables(word):
    return max(1, len(re.findall(r"[aeiouy]+", word.lower().rstrip("e") or word.lower())))


def babble(speaker, text):
    v = VOICES[speaker]
    steps, s = [], 0
    rise = text.rstrip().endswith("?")
    loud = text.rstrip().endswith("!")
    words = re.findall(r"[A-Za-z']+", text)
    total = sum(syllables(w) for w in words)
    for w in words:
        for i in range(syllables(w)):
            # A gentle fall over the line, a lift on stressed first syllables, up for a question.
            off = (2 if i == 0 else 0) - (s * 4) // max(1, total) + (5 if rise and s == total - 1 else 0)
            off += (3 if loud and s == 0 else 0) + [0, 2, -1, 1][s % 4]
            steps += [note(v["base"] + off), "-"]
            s += 1
        steps.append(".")
    ch = {"name": speaker, "wave": v["wave"], "volume": v["vol"], "attack": 0.004, "decay": 0.05,
          "sustain": 0.7, "release": 0.03, "vibrato": {"depth": 0.6, "rate": 11},
          "arpeggio": [0, 3], "arpeggioStep": 0.03, "sequence": ["line"]}
    if "duty" in v:
        ch["duty"] = v["duty"]
    return {"kind": "music", "tempo": v["tempo"], "stepsPerBeat": 4, "loop": False, "volume": 0.9,
            "patterns": {"line": " ".join(steps + ["."])}, "channels": [ch]}


def bark(base, slide, length, wave="square", yips=1):
    layers = []
    for k in range(yips):
        layers.append({"wave": wave, "duty": 0.4, "note": note(base), "slideTo": note(base + slide),
                       "length": length, "attack": 0.003, "decay": 0.04, "sustain": 0.6,
                       "release": 0.04, "volume": 0.4, "delay": k * (length + 0.07)})
        layers.append({"wave": "noise", "frequency": 3000, "length": length * 0.6, "attack": 0.002,
                       "decay": 0.03, "sustain": 0.2, "release": 0.02, "volume": 0.12,
                       "delay": k * (length + 0.07)})
    return {"volume": 1.0, "layers": layers}


def meow(base, wobble):
    return {"wave": "triangle", "note": note(base), "slideTo": note(base + wobble), "length": 0.45,
            "attack": 0.03, "decay": 0.1, "sustain": 0.7, "release": 0.12, "volume": 0.5,
            "vibrato": {"depth": 0.8, "rate": 7, "delay": 0.1}}


def write(name, recipe):
    path = os.path.join(ROOT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(recipe, f, indent=1)
        f.write("\n")


for speaker, clip, text in LINES:
    write("voices/" + clip, babble(speaker, text))
for speaker, clip, text in INTRO_LINES:
    write(clip, babble(speaker, text))

write("barks/large_0", bark(43, -5, 0.16, yips=2))
write("barks/large_1", bark(41, -7, 0.2))
write("barks/medium_0", bark(52, -5, 0.12, yips=2))
write("barks/medium_1", bark(50, -3, 0.14))
write("barks/small_0", bark(64, 4, 0.07, yips=3))
write("barks/small_1", bark(67, -3, 0.08, yips=2))
write("barks/cat_0", meow(74, -5))
write("barks/cat_1", meow(71, 3))
write("barks/large_2", bark(38, -4, 0.22, wave="saw"))
write("barks/medium_2", bark(55, -6, 0.1, yips=3))
write("barks/small_2", bark(69, 5, 0.06, yips=4))
write("barks/cat_2", meow(77, -8))

# A piece of furniture pops into the room: a quick rising blip over a puff of noise.
write("furniture_pop", {"volume": 1.0, "layers": [
    {"wave": "square", "duty": 0.25, "note": "C5", "slideTo": "C6", "length": 0.07, "attack": 0.002,
     "decay": 0.04, "sustain": 0.5, "release": 0.05, "volume": 0.35},
    {"wave": "triangle", "note": "G5", "length": 0.05, "attack": 0.002, "decay": 0.03,
     "sustain": 0.4, "release": 0.04, "volume": 0.3, "delay": 0.06},
    {"wave": "noise", "frequency": 6000, "length": 0.03, "attack": 0.001, "decay": 0.02,
     "sustain": 0.1, "release": 0.02, "volume": 0.1}]})

write("intro/voice_dog_end", bark(52, -5, 0.14, yips=3))

# The coin ladder: each step one degree up the C major scale from G4; past two octaves and a half
# it keeps climbing the top two octaves again, brighter (a higher second note).
MAJOR = [0, 2, 4, 5, 7, 9, 11]
def degree(d):
    return 67 - 7 + 12 * (d // 7) + MAJOR[d % 7]  # G4 is degree 4 of C
for i in range(53):
    d = 4 + (i if i < 18 else 4 + (i - 18) % 14)
    write(f"coin_ladder/{i:02d}", {
        "wave": "square", "duty": 0.5, "note": note(degree(d)), "length": 0.08,
        "arpeggio": [0, 5 if i < 18 else 7], "arpeggioStep": 0.035, "attack": 0.002, "decay": 0.07,
        "sustain": 0.4, "release": 0.07, "volume": 0.3})
