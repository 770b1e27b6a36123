// Feeds arbitrary bytes to the save-stream reader, then walks whatever it accepted the way a
// loader would: every record reachable from the root, every collection read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/serial/NrbfCollections.h"
#include "engine/serial/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::nrbf;
    auto read = Read(std::span<const uint8_t>(data, size));
    if (!read) return 0;
    std::vector<const Record*> pending{read.document->Root()};
    std::unordered_set<const Record*> seen{read.document->Root()};
    size_t touched = 0;
    while (!pending.empty()) {
        const Record* r = pending.back();
        pending.pop_back();
        if (r->IsClass()) {
            for (const auto& m : r->classInfo->members) touched += r->Has(m.name);
            if (auto entries = DictionaryEntries(r)) {
                for (const auto& e : *entries) touched += AsString(*e.key) != nullptr;
            }
            if (auto items = ListItems(r)) touched += items->size();
            touched += StringInt32Entries(r).has_value();
        }
        for (const Value& v : r->values) {
            const Record* next = AsRecord(v);
            if (next && seen.insert(next).second) pending.push_back(next);
        }
    }
    return touched == static_cast<size_t>(-1);
}
