#pragma once
// Builds an object graph of the game's classes and writes it as a binary object stream that
// the class library's BinaryFormatter reads: class records with member types, the library's
// Dictionary`2 (string keys) and List`1 in their own serialised form, strings, nulls and
// references. Objects shared through one ClassPtr are written once and referenced after.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/NrbfRecords.h"

namespace engine::nrbf {

class ClassValue;
using ClassPtr = std::shared_ptr<ClassValue>;
using Int32Map = std::vector<std::pair<std::string, int32_t>>;
using ClassMap = std::vector<std::pair<std::string, ClassPtr>>;

namespace detail {
enum class MemberKind { Primitive, String, Object, Int32Dictionary, ClassDictionary, ClassList };
struct Container {
    Int32Map ints;
    ClassMap classes;
    std::vector<ClassPtr> items;
};
struct WriterMember {
    std::string name;
    MemberKind kind = MemberKind::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    uint64_t bits = 0;  // the primitive's bytes, little-endian
    std::optional<std::string> text;
    std::string typeName;  // declared class of an object, dictionary value or list element
    ClassPtr object;
    std::shared_ptr<const Container> container;  // empty for a null container
};
}  // namespace detail

// One instance of a class from the game's library (name with namespace, if any). Members
// are written in the order they are added.
class ClassValue {
  public:
    explicit ClassValue(std::string typeName) : typeName_(std::move(typeName)) {}
    static ClassPtr Make(std::string typeName) {
        return std::make_shared<ClassValue>(std::move(typeName));
    }

    ClassValue& Bool(std::string name, bool value);
    ClassValue& Byte(std::string name, uint8_t value);
    ClassValue& Int32(std::string name, int32_t value);
    ClassValue& Int64(std::string name, int64_t value);
    ClassValue& Single(std::string name, float value);
    ClassValue& Double(std::string name, double value);
    // nullopt writes a null string.
    ClassValue& String(std::string name, std::optional<std::string> value);
    // A member declared as `declaredType` (a class of the game's library); null when empty.
    ClassValue& Object(std::string name, std::string declaredType, ClassPtr value);
    // Dictionary<string, int>; nullopt writes a null reference.
    ClassValue& StringInt32Dictionary(std::string name, std::optional<Int32Map> entries);
    // Dictionary<string, valueType>.
    ClassValue& StringClassDictionary(std::string name, std::string valueType,
                                      std::optional<ClassMap> entries);
    // List<elementType>.
    ClassValue& ClassList(std::string name, std::string elementType,
                          std::optional<std::vector<ClassPtr>> items);

    const std::string& TypeName() const { return typeName_; }
    const std::vector<detail::WriterMember>& Members() const { return members_; }

  private:
    ClassValue& AddPrimitive(std::string name, PrimitiveType type, uint64_t bits);
    ClassValue& AddContainer(std::string name, detail::MemberKind kind, std::string typeName,
                             std::shared_ptr<const detail::Container> container);

    std::string typeName_;
    std::vector<detail::WriterMember> members_;
};

struct WriteResult {
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

// The game's classes are recorded under `library`, a full assembly name such as
// "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
WriteResult Write(const ClassValue& root, std::string_view library);

// The HashSize a Dictionary`2 of that many entries stores (the writer's, for typed codecs that
// must write the same bytes).
int32_t DictionaryBucketCount(size_t entries);

}  // namespace engine::nrbf
