/*
 * Answers lookups in a tree that has already been read, turning a missing name, a wrong kind or a
 * null link into a null pointer or an empty view.
 */
#include "engine/serial/NrbfTree.h"

namespace engine::nrbf {

const Record* AsRecord(const Value& value) {
    const Ref* ref = std::get_if<Ref>(&value);
    return ref ? ref->target : nullptr;
}

const std::string* AsString(const Value& value) {
    const Record* r = AsRecord(value);
    return r && r->IsString() ? &r->text : nullptr;
}

std::string_view Record::TypeName() const {
    return IsClass() && classInfo ? std::string_view(classInfo->name) : std::string_view();
}

// A linear scan that pairs name i with value i and stops at the shorter list, so a record holding
// fewer values than members is not read past its end. The first of two equal names wins.
const Value* Record::Find(std::string_view member) const {
    if (!IsClass() || !classInfo) return nullptr;
    const auto& members = classInfo->members;
    for (size_t i = 0; i < members.size() && i < values.size(); ++i) {
        if (members[i].name == member) return &values[i];
    }
    return nullptr;
}

const std::string* Record::GetString(std::string_view member) const {
    const Value* v = Find(member);
    return v ? AsString(*v) : nullptr;
}

const Record* Record::GetRecord(std::string_view member) const {
    const Value* v = Find(member);
    return v ? AsRecord(*v) : nullptr;
}

const Record* Document::FindById(int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace engine::nrbf
