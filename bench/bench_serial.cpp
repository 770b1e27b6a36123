// Save-stream cost: one write and one read of a save-shaped graph of about 4 KB.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/serial/NrbfCollections.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace {

using namespace engine::nrbf;

// SaveGraph assembles a record of flat members, a string-to-int dictionary, a dictionary of
// objects and a list of objects. The benchmark builds it once outside the timing, then in each
// iteration writes it to bytes, reads those bytes back and pulls the quest entries out of the
// parsed document.
constexpr const char* kLibrary = "Velkor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

ClassPtr SaveGraph() {
    auto root = ClassValue::Make("SaveData");
    root->String("deviceId", "4f9c2a7e-61b0-4d3a-9a55-0c8e2b7f1d90");
    // The record's flat members: mostly counters, some distances and flags.
    for (int i = 0; i < 12; ++i) root->Int32("totalCounter" + std::to_string(i), i * 37);
    for (int i = 0; i < 8; ++i) root->Single("distance" + std::to_string(i), 1234.5f + i);
    for (int i = 0; i < 6; ++i) root->Bool("flag" + std::to_string(i), i % 2 == 0);
    // Too large for 32 bits, so the value needs the full 64-bit member.
    root->Int64("newLifetimeScore", 123456789012LL);
    // Four Cyrillic letters take eight bytes in UTF-8, so the byte length differs from the
    // character count.
    root->String("eventOnLastLaunch", "Зима");
    Int32Map quests;
    for (int i = 0; i < 8; ++i) quests.emplace_back("quest_" + std::to_string(i), i);
    root->StringInt32Dictionary("questData", quests);
    ClassMap skins;
    for (int i = 0; i < 6; ++i) {
        auto s = ClassValue::Make("SkinSaveData");
        s->Int32("unlocked", i % 2);
        skins.emplace_back("skin_" + std::to_string(i), s);
    }
    root->StringClassDictionary("skinData", "SkinSaveData", skins);
    std::vector<ClassPtr> scores;
    for (int i = 0; i < 5; ++i) {
        auto h = ClassValue::Make("HighScore");
        h->Int32("caretLoc", -1)
            .String("initials", "AAA")
            .Int32("score", 1000 - i)
            .Int32("wave", i);
        scores.push_back(h);
    }
    root->ClassList("darorevizavHighScores", "HighScore", scores);
    return root;
}

void BM_SaveRoundTrip(benchmark::State& state) {
    const ClassPtr graph = SaveGraph();
    size_t bytes = 0;
    for (auto _ : state) {
        WriteResult written = Write(*graph, kLibrary);
        // The span only borrows the written bytes; written lives to the end of the iteration, so
        // it outlasts the read.
        ReadResult read = Read(std::span<const uint8_t>(written.bytes));
        if (!read) {
            // SkipWithError does not leave the loop by itself; the break keeps a failed read from
            // reaching the document access below.
            state.SkipWithError(read.error.message.c_str());
            break;
        }
        auto quests = StringInt32Entries(read.document->Root()->GetRecord("questData"));
        benchmark::DoNotOptimize(quests);
        bytes = written.bytes.size();
    }
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
