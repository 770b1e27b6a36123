// velkor-savedump: prints a save file ("SaveData.dat" or the cloud copy) one member a line, so a
// script can check what the game kept. `--drop MEMBER OUT` writes a copy without that member,
// the fault the playthrough's checks must catch.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "engine/platform/Files.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/state/SaveData.h"

namespace {

namespace nrbf = engine::nrbf;
using velkor::SaveData;

// The member macros in main pick a Print and a Put by the member's type. A type without its own
// overload either fails to compile or converts to another, so add both together.
void Print(const char* name, const std::string& v) { std::printf("%s \"%s\"\n", name, v.c_str()); }
// %g keeps six significant digits, so 1234567 prints as 1.23457e+06.
void Print(const char* name, float v) { std::printf("%s %g\n", name, static_cast<double>(v)); }
void Print(const char* name, int32_t v) { std::printf("%s %d\n", name, v); }
void Print(const char* name, int64_t v) { std::printf("%s %lld\n", name, static_cast<long long>(v)); }
void Print(const char* name, bool v) { std::printf("%s %s\n", name, v ? "true" : "false"); }
// Each entry is a line of its own, so an empty dictionary prints nothing, not even its name.
void Print(const char* name, const velkor::QuestDict& v) {
    for (const auto& [key, value] : v) std::printf("%s.%s %d\n", name, key.c_str(), value);
}
// A null entry prints nothing here, while Put writes it with unlocked 0.
void Print(const char* name, const velkor::SkinDict& v) {
    for (const auto& [key, skin] : v)
        if (skin) std::printf("%s.%s %d\n", name, key.c_str(), skin->unlocked);
}
// The number is the slot in the table, so with slot 0 empty the first line ends in .1 after the
// name.
void Print(const char* name, const velkor::HighScores& v) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i])
            std::printf("%s.%zu \"%s\" %d %d\n", name, i, v[i]->initials.c_str(), v[i]->score,
                        v[i]->wave);
}

// The same members the game writes, one left out.
void Put(nrbf::ClassValue& c, const char* n, const std::string& v) { c.String(n, v); }
void Put(nrbf::ClassValue& c, const char* n, float v) { c.Single(n, v); }
void Put(nrbf::ClassValue& c, const char* n, int32_t v) { c.Int32(n, v); }
void Put(nrbf::ClassValue& c, const char* n, int64_t v) { c.Int64(n, v); }
void Put(nrbf::ClassValue& c, const char* n, bool v) { c.Bool(n, v); }
void Put(nrbf::ClassValue& c, const char* n, const velkor::QuestDict& v) {
    c.StringInt32Dictionary(n, nrbf::Int32Map(v.begin(), v.end()));
}
void Put(nrbf::ClassValue& c, const char* n, const velkor::SkinDict& v) {
    // The entries and the dictionary that holds them are given the same class name; change both
    // together.
    nrbf::ClassMap entries;
    for (const auto& [key, skin] : v) {
        auto rec = nrbf::ClassValue::Make("SkinSaveData");
        rec->Int32("unlocked", skin ? skin->unlocked : 0);
        entries.emplace_back(key, std::move(rec));
    }
    c.StringClassDictionary(n, "SkinSaveData", std::move(entries));
}
void Put(nrbf::ClassValue& c, const char* n, const velkor::HighScores& v) {
    std::vector<nrbf::ClassPtr> items;
    for (const auto& row : v) {
        // Empty slots are left out, so the rows after them move up in the copy.
        if (!row) continue;
        auto rec = nrbf::ClassValue::Make("HighScore");
        rec->Int32("caretLoc", row->caretLoc)
            .String("initials", row->initials)
            .Int32("score", row->score)
            .Int32("wave", row->wave);
        items.push_back(std::move(rec));
    }
    c.ClassList(n, "HighScore", std::move(items));
}

// Status 2 means a wrong command line. Status 1 covers a file that cannot be read, loaded or
// written, and an unknown member.
int Usage() {
    std::fprintf(stderr, "usage: velkor-savedump FILE [--drop MEMBER OUT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // argc includes the program name, so 2 is FILE alone and 5 is the form with --drop. The count
    // is tested first, so argv[2] exists when it is compared.
    if (argc != 2 && !(argc == 5 && std::strcmp(argv[2], "--drop") == 0)) return Usage();
    std::optional<std::string> text = engine::Files::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "velkor-savedump: cannot read %s\n", argv[1]);
        return 1;
    }
    // Only a view of text, which has to stay alive and unchanged through the second read further
    // down.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text->data()),
                                         text->size());
    std::string why;
    std::optional<SaveData> data = SaveData::FromBytes(bytes, &why);
    if (!data) {
        std::fprintf(stderr, "velkor-savedump: %s is no save the game reads: %s\n", argv[1],
                     why.c_str());
        return 1;
    }
    if (argc == 5) {
        const std::string drop = argv[3];
        nrbf::ClassValue root("SaveData");
        bool dropped = false;
// Expanded for the members in the game's own list, so the copy follows that list without a second
// one here. The text of the member's name is compared with the argument, and a match sets dropped
// instead of writing the member. It uses drop, dropped, root and data from the surrounding scope.
#define VELKOR_PUT_BUT_ONE(kind, name, optional, mapping) \
    if (drop == #name) dropped = true;                    \
    else Put(root, #name, data->name);
        VELKOR_SAVE_DATA_MEMBERS(VELKOR_PUT_BUT_ONE)
#undef VELKOR_PUT_BUT_ONE
        if (!dropped) {
            // Tested before anything is written, so a mistyped name leaves no output file.
            std::fprintf(stderr, "velkor-savedump: the save has no member %s\n", drop.c_str());
            return 1;
        }
        // The file is touched only if this succeeds, because the test below stops at the first
        // failure.
        nrbf::WriteResult out = nrbf::Write(root, SaveData::kLibrary);
        if (!out.ok() || !engine::Files::WriteFileAtomic(
                             argv[4], std::string_view(reinterpret_cast<const char*>(out.bytes.data()),
                                                       out.bytes.size()))) {
            std::fprintf(stderr, "velkor-savedump: cannot write %s %s\n", argv[4], out.error.c_str());
            return 1;
        }
        return 0;
    }
    // A member the stream lacks loads as its default; name it, so a check can tell.
    nrbf::ReadResult read = nrbf::Read(bytes);
    // The loaded data cannot tell an absent member from one stored with its default value, so the
    // raw records are asked. If this second read gives no root, nothing is reported missing and
    // the loaded values are printed.
    const nrbf::Record* root = read ? read.document->Root() : nullptr;
#define VELKOR_PRINT_MEMBER(kind, name, optional, mapping) \
    if (root && !root->Has(#name)) std::printf("missing " #name "\n"); \
    else Print(#name, data->name);
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_PRINT_MEMBER)
#undef VELKOR_PRINT_MEMBER
    return 0;
}
