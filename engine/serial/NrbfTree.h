#pragma once
// The tree a stream reads into: records (classes, arrays, strings) holding values, with every
// member reference resolved to the record it names. A Document owns all of its records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serial/NrbfRecords.h"

namespace engine::nrbf {

class Record;

struct Null {
    bool operator==(const Null&) const = default;
};
// Decimal travels as its invariant-culture text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind in the top two, as stored.
struct DateTime {
    uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};
// A link to another record: strings, classes and arrays are all reached this way.
struct Ref {
    int32_t id = 0;
    const Record* target = nullptr;
};

using Value =
    std::variant<Null, bool, uint8_t, int8_t, char32_t, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, Decimal, TimeSpan, DateTime, Ref>;

// The record a value links to, or null.
const Record* AsRecord(const Value& value);
// The text of the string record a value links to, or null (a null value included).
const std::string* AsString(const Value& value);
inline bool IsNull(const Value& value) {
    return std::holds_alternative<Null>(value);
}
template <class T>
std::optional<T> As(const Value& value) {
    if (const T* p = std::get_if<T>(&value)) return *p;
    return std::nullopt;
}

// How a member or array element is declared. Streams without member types leave it Object.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
};

// Shared by every record that reuses the same class metadata.
struct ClassInfo {
    std::string name;
    bool systemClass = false;  // from the class library, no library record
    int32_t libraryId = 0;
    std::string library;
    bool hasMemberTypes = false;
    std::vector<MemberInfo> members;
};

enum class RecordKind { Class, Array, String };

class Record {
  public:
    RecordKind kind = RecordKind::String;
    int32_t id = 0;

    // Class: metadata and one value per member, in member order.
    std::shared_ptr<const ClassInfo> classInfo;
    // Class members or array elements (arrays flattened in row order).
    std::vector<Value> values;
    // Array: element declaration and the length of each dimension.
    TypeInfo elementType;
    std::vector<int32_t> lengths;
    // String.
    std::string text;

    bool IsClass() const { return kind == RecordKind::Class; }
    bool IsArray() const { return kind == RecordKind::Array; }
    bool IsString() const { return kind == RecordKind::String; }
    // Empty for records that are not classes.
    std::string_view TypeName() const;

    // Member lookup by name; null when the record is no class or has no such member.
    const Value* Find(std::string_view member) const;
    bool Has(std::string_view member) const { return Find(member) != nullptr; }
    // Typed reads: nullopt when the member is missing or holds another type.
    template <class T>
    std::optional<T> Get(std::string_view member) const {
        const Value* v = Find(member);
        return v ? As<T>(*v) : std::nullopt;
    }
    std::optional<bool> GetBool(std::string_view m) const { return Get<bool>(m); }
    std::optional<int32_t> GetInt32(std::string_view m) const { return Get<int32_t>(m); }
    std::optional<int64_t> GetInt64(std::string_view m) const { return Get<int64_t>(m); }
    std::optional<float> GetSingle(std::string_view m) const { return Get<float>(m); }
    std::optional<double> GetDouble(std::string_view m) const { return Get<double>(m); }
    // Null when missing, null or not a string.
    const std::string* GetString(std::string_view member) const;
    // Null when missing, null or not a record.
    const Record* GetRecord(std::string_view member) const;
};

class Document {
  public:
    const Record* Root() const { return root_; }
    const Record* FindById(int32_t id) const;
    // Library names by id, as the stream declared them.
    const std::unordered_map<int32_t, std::string>& Libraries() const { return libraries_; }
    size_t RecordCount() const { return records_.size(); }

  private:
    friend class ReaderImpl;
    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<int32_t, Record*> byId_;
    std::unordered_map<int32_t, std::string> libraries_;
    const Record* root_ = nullptr;
};

}  // namespace engine::nrbf
