/*
 * Turns a tree of ClassValue objects into a .NET binary object stream. The ClassValue methods only
 * collect members; nothing is encoded until Write runs a WriterImpl over the root. That writes the
 * header, the library record and the root, then drains a queue: a record that meets an object,
 * container or comparer writes a reference and queues the target, so deep nesting costs queue
 * entries and not stack. Ids and class metadata are shared across the whole run, so the order of
 * writing decides which record carries the full metadata. A fault is kept in error_ and the bytes
 * are then dropped.
 */
#include "engine/serial/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <unordered_map>

#include "engine/serial/DotNetNames.h"
#include "engine/serial/Utf8.h"

namespace engine::nrbf {

using detail::Container;
using detail::MemberKind;
using detail::WriterMember;

// Members stay in call order, which is also the order their names, types and values reach the
// stream. The value's raw pattern sits in the low bytes of bits, and PrimitiveSize later decides
// how many of them are written.
ClassValue& ClassValue::AddPrimitive(std::string name, PrimitiveType type, uint64_t bits) {
    WriterMember m;
    m.name = std::move(name);
    m.kind = MemberKind::Primitive;
    m.primitive = type;
    m.bits = bits;
    members_.push_back(std::move(m));
    return *this;
}

ClassValue& ClassValue::Bool(std::string name, bool value) {
    return AddPrimitive(std::move(name), PrimitiveType::Boolean, value ? 1 : 0);
}
ClassValue& ClassValue::Byte(std::string name, uint8_t value) {
    return AddPrimitive(std::move(name), PrimitiveType::Byte, value);
}
ClassValue& ClassValue::Int32(std::string name, int32_t value) {
    // Going through uint32_t keeps the upper half zero: -1 is held as 0x00000000FFFFFFFF, and its
    // low four bytes are written.
    return AddPrimitive(std::move(name), PrimitiveType::Int32, static_cast<uint32_t>(value));
}
ClassValue& ClassValue::Int64(std::string name, int64_t value) {
    return AddPrimitive(std::move(name), PrimitiveType::Int64, static_cast<uint64_t>(value));
}
ClassValue& ClassValue::Single(std::string name, float value) {
    // Stores the bit pattern, not a converted number: 1.0f is held as 0x3F800000 and leaves as 00
    // 00 80 3F.
    return AddPrimitive(std::move(name), PrimitiveType::Single, std::bit_cast<uint32_t>(value));
}
ClassValue& ClassValue::Double(std::string name, double value) {
    return AddPrimitive(std::move(name), PrimitiveType::Double, std::bit_cast<uint64_t>(value));
}

// nullopt and an empty string stay distinct: the first is written as a null record, the second as
// a string record of length zero with its own id.
ClassValue& ClassValue::String(std::string name, std::optional<std::string> value) {
    WriterMember m;
    m.name = std::move(name);
    m.kind = MemberKind::String;
    m.text = std::move(value);
    members_.push_back(std::move(m));
    return *this;
}

// The declared type goes into the owner's metadata even when value is null, while the object's own
// record carries its own TypeName. Holding the ClassPtr keeps the object alive, which matters
// because the writer tracks objects by raw address.
ClassValue& ClassValue::Object(std::string name, std::string declaredType, ClassPtr value) {
    WriterMember m;
    m.name = std::move(name);
    m.kind = MemberKind::Object;
    m.typeName = std::move(declaredType);
    m.object = std::move(value);
    members_.push_back(std::move(m));
    return *this;
}

// A null container means the member itself is null. An empty one is a real object and gets its own
// record.
ClassValue& ClassValue::AddContainer(std::string name, MemberKind kind, std::string typeName,
                                     std::shared_ptr<const Container> container) {
    WriterMember m;
    m.name = std::move(name);
    m.kind = kind;
    m.typeName = std::move(typeName);
    m.container = std::move(container);
    members_.push_back(std::move(m));
    return *this;
}

ClassValue& ClassValue::StringInt32Dictionary(std::string name, std::optional<Int32Map> entries) {
    std::shared_ptr<Container> c;
    // The container is created only when entries were given, so nullopt ends as a null member and
    // an empty map as a dictionary with no entries.
    if (entries) {
        c = std::make_shared<Container>();
        c->ints = std::move(*entries);
    }
    return AddContainer(std::move(name), MemberKind::Int32Dictionary, {}, std::move(c));
}

ClassValue& ClassValue::StringClassDictionary(std::string name, std::string valueType,
                                              std::optional<ClassMap> entries) {
    std::shared_ptr<Container> c;
    if (entries) {
        c = std::make_shared<Container>();
        c->classes = std::move(*entries);
    }
    return AddContainer(std::move(name), MemberKind::ClassDictionary, std::move(valueType),
                        std::move(c));
}

ClassValue& ClassValue::ClassList(std::string name, std::string elementType,
                                  std::optional<std::vector<ClassPtr>> items) {
    std::shared_ptr<Container> c;
    if (items) {
        c = std::make_shared<Container>();
        c->items = std::move(*items);
    }
    return AddContainer(std::move(name), MemberKind::ClassList, std::move(elementType),
                        std::move(c));
}

// Dictionary`2 rounds its bucket count up to a prime when it reads HashSize back.
int32_t DictionaryBucketCount(size_t entries) {
    if (entries == 0) return 0;
    // Starts at an odd number and steps by two, so only odd divisors need trying. For 8 entries, 8
    // | 1 is 9, which 3 divides, so the result is 11; for 4 it is 5, and for 1 or 2 it is 3.
    size_t n = entries < 3 ? 3 : entries | 1;
    for (;; n += 2) {
        bool prime = true;
        for (size_t d = 3; d * d <= n; d += 2) {
            if (n % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime) return static_cast<int32_t>(n);
    }
}

namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

size_t PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
            return 1;
        case PrimitiveType::Int32:
        case PrimitiveType::Single:
            return 4;
        default:
            // Of the types the ClassValue methods add, Int64 and Double land here. A new narrower
            // type needs its own case, or WriteClass would write eight bytes for it and shift
            // everything after.
            return 8;
    }
}

// Holds the state of one stream: output, ids, known metadata and pending work. Nothing is reset
// between runs, so each stream needs a fresh instance, as Write provides.
class WriterImpl {
  public:
    explicit WriterImpl(std::string_view library) : library_(library) {}

    WriteResult Run(const ClassValue& root) {
        WriteResult result;
        try {
            Header();
            U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
            I32(kLibraryId);
            Str(library_);
            // Registered before any member is written, so a reference that leads back to the root
            // reuses its id and does not queue a second copy.
            ids_[&root] = kRootId;
            WriteClass(root, kRootId);
            while (!queue_.empty() && error_.empty()) {
                // Copied out before the pop, because pop_front destroys the element and
                // WritePending may push more entries while it still uses this one.
                Pending p = queue_.front();
                queue_.pop_front();
                WritePending(p);
            }
            U8(static_cast<uint8_t>(RecordType::MessageEnd));
        } catch (const std::bad_alloc&) {
            error_ = "out of memory";
        }
        // After a fault the output may lack a string in the middle of a record, so it is handed
        // over only when no error was recorded.
        if (error_.empty()) {
            result.bytes = std::move(out_);
        } else {
            result.error = error_;
        }
        return result;
    }

  private:
    enum class PendingKind { Class, Int32Dict, ClassDict, List, Comparer, PairArray, ItemArray };
    // Work for a record whose id is already given out. The pointers are borrowed from the caller's
    // tree, which must stay unchanged until Run returns. Class entries use object, dictionaries,
    // lists and their arrays use container and member, and the comparer needs only the id.
    struct Pending {
        PendingKind kind;
        int32_t id;
        const ClassValue* object = nullptr;
        const Container* container = nullptr;
        const WriterMember* member = nullptr;  // the container's declaration
    };

    std::string library_;
    std::vector<uint8_t> out_;
    std::string error_;
    // Starts at 3, past the fixed root and library ids, so a generated id cannot collide with
    // either.
    int32_t nextId_ = kLibraryId + 1;
    // Only the address matters: it is the identity under which RefTo finds the shared comparer.
    int32_t comparerId_ = 0;
    // Maps the address of an object or container to its id. An entry appears at the first
    // reference, which for everything but the root is before the record itself is written.
    std::unordered_map<const void*, int32_t> ids_;
    // Maps a class signature to the id of the first record written with it, which later records
    // name in place of repeating the metadata.
    std::unordered_map<std::string, int32_t> metadata_;
    std::deque<Pending> queue_;

    void U8(uint8_t v) { out_.push_back(v); }
    // Writes the low n bytes, least significant first, whatever the host's byte order.
    void Raw(uint64_t bits, size_t n) {
        for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void Str(std::string_view s) {
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            error_ = "string too long";
            return;
        }
        if (!serial::IsValidUtf8(s)) {
            if (error_.empty()) error_ = "string is not UTF-8";
            return;
        }
        // The length counts bytes, not characters, and goes out seven bits at a time, low group
        // first, with the top bit set while more follow. For 300 the first group is 0x2C, written
        // as 0xAC, then 0x02. The do loop makes an empty string still write its single zero byte.
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void Header() {
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        // Names the record that is the root of the graph, so it must match the id Run gives to the
        // root.
        I32(kRootId);
        I32(-1);
        I32(1);
        I32(0);
    }

    int32_t NewId() { return nextId_++; }

    std::string Game(std::string_view type) const { return dotnet::Qualified(type, library_); }
    // Gives both the type an owner declares for the member and the class name in the container's
    // own record, so the two agree.
    std::string ContainerType(const WriterMember& m) const {
        const std::string key = dotnet::QualifiedCore("System.String");
        switch (m.kind) {
            case MemberKind::Int32Dictionary:
                return dotnet::DictionaryType(key, dotnet::QualifiedCore("System.Int32"));
            case MemberKind::ClassDictionary:
                return dotnet::DictionaryType(key, Game(m.typeName));
            default:
                return dotnet::ListType(Game(m.typeName));
        }
    }
    // The element type of a dictionary's pair array. WriteDictionary appends "[]" to declare the
    // array member, while WritePairArray uses the bare name for each element.
    std::string PairType(const WriterMember& m) const {
        const std::string key = dotnet::QualifiedCore("System.String");
        return m.kind == MemberKind::Int32Dictionary
                   ? dotnet::KeyValuePairType(key, dotnet::QualifiedCore("System.Int32"))
                   : dotnet::KeyValuePairType(key, Game(m.typeName));
    }

    // A reference to an object written later; the same object keeps one id.
    void RefTo(const void* identity, Pending p) {
        // The zero is a placeholder that is replaced at once when the address is new. Because an
        // entry is queued only on that first sight, each target is written once however many
        // members point to it, and cycles end.
        auto [it, added] = ids_.emplace(identity, 0);
        if (added) {
            it->second = NewId();
            p.id = it->second;
            queue_.push_back(p);
        }
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(it->second);
    }
    void Null() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
    void ObjectString(std::string_view s) {
        U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        I32(NewId());
        Str(s);
    }

    // Writes the class record header, or a ClassWithId when the same metadata went before.
    // Returns false when only the short form was needed.
    bool ClassHeader(RecordType full, int32_t id, const std::string& signature) {
        // On first use the map keeps this record's id as the metadata's id. The caller must then
        // write the names and types before any values; on false it must go straight to the values.
        // Signature prefixes such as "dict" and "list" keep the record shapes apart.
        auto [it, added] = metadata_.emplace(signature, id);
        if (!added) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(it->second);
            return false;
        }
        U8(static_cast<uint8_t>(full));
        I32(id);
        return true;
    }

    void WriteClass(const ClassValue& c, int32_t id) {
        const auto& members = c.Members();
        std::vector<std::string> typeNames(members.size());
        // The signature covers each member's name, kind, primitive type and type name, not just
        // the class name. Two objects of one class with different member lists therefore each get
        // full metadata, since a short record would make a reader apply the wrong layout.
        std::string signature = "class\n" + c.TypeName();
        for (size_t i = 0; i < members.size(); ++i) {
            const WriterMember& m = members[i];
            if (m.kind == MemberKind::Int32Dictionary || m.kind == MemberKind::ClassDictionary ||
                m.kind == MemberKind::ClassList) {
                typeNames[i] = ContainerType(m);
            } else if (m.kind == MemberKind::Object) {
                typeNames[i] = m.typeName;
            }
            signature += '\n' + m.name + '\t' + std::to_string(static_cast<int>(m.kind)) + '\t' +
                         std::to_string(static_cast<int>(m.primitive)) + '\t' + typeNames[i];
        }
        if (ClassHeader(RecordType::ClassWithMembersAndTypes, id, signature)) {
            Str(c.TypeName());
            I32(static_cast<int32_t>(members.size()));
            for (const auto& m : members) Str(m.name);
            for (const auto& m : members) {
                BinaryType bt = BinaryType::Primitive;
                switch (m.kind) {
                    case MemberKind::Primitive:
                        bt = BinaryType::Primitive;
                        break;
                    case MemberKind::String:
                        bt = BinaryType::String;
                        break;
                    case MemberKind::Object:
                        bt = BinaryType::Class;
                        break;
                    default:
                        bt = BinaryType::SystemClass;
                        break;
                }
                U8(static_cast<uint8_t>(bt));
            }
            // A second pass is needed because the format puts all the type bytes first and their
            // details after. Primitives add a type code, objects a class name and library id,
            // containers a name alone, and strings nothing.
            for (size_t i = 0; i < members.size(); ++i) {
                const WriterMember& m = members[i];
                if (m.kind == MemberKind::Primitive) {
                    U8(static_cast<uint8_t>(m.primitive));
                } else if (m.kind == MemberKind::Object) {
                    Str(typeNames[i]);
                    I32(kLibraryId);
                } else if (m.kind != MemberKind::String) {
                    Str(typeNames[i]);
                }
            }
            // The library of the class itself, which closes the metadata. The system class records
            // written for containers carry no such field.
            I32(kLibraryId);
        }
        // Values carry no names, so they must follow the exact order of the metadata. Primitives
        // are bare bytes with no record marker, strings are inline records, and objects and
        // containers become references.
        for (const auto& m : members) {
            switch (m.kind) {
                case MemberKind::Primitive:
                    Raw(m.bits, PrimitiveSize(m.primitive));
                    break;
                case MemberKind::String:
                    if (m.text) {
                        ObjectString(*m.text);
                    } else {
                        Null();
                    }
                    break;
                case MemberKind::Object:
                    if (m.object) {
                        RefTo(m.object.get(), {PendingKind::Class, 0, m.object.get()});
                    } else {
                        Null();
                    }
                    break;
                default:
                    if (m.container) {
                        PendingKind k =
                            m.kind == MemberKind::Int32Dictionary   ? PendingKind::Int32Dict
                            : m.kind == MemberKind::ClassDictionary ? PendingKind::ClassDict
                                                                    : PendingKind::List;
                        RefTo(m.container.get(), {k, 0, nullptr, m.container.get(), &m});
                    } else {
                        Null();
                    }
                    break;
            }
        }
    }

    // The "pairs" mark in the signature is needed because an empty dictionary has three members
    // and a filled one four, so they cannot share metadata. With four entries the values are
    // Version 4, the comparer reference, HashSize 5 and a reference to the pair array.
    void WriteDictionary(const Pending& p) {
        const WriterMember& m = *p.member;
        const size_t count = m.kind == MemberKind::Int32Dictionary ? p.container->ints.size()
                                                                   : p.container->classes.size();
        const std::string type = ContainerType(m);
        // A dictionary that never held an entry stores no pair array, as the library does.
        const bool pairs = count > 0;
        if (ClassHeader(RecordType::SystemClassWithMembersAndTypes, p.id,
                        "dict\n" + type + (pairs ? "\npairs" : ""))) {
            Str(type);
            I32(pairs ? 4 : 3);
            Str("Version");
            Str("Comparer");
            Str("HashSize");
            if (pairs) Str("KeyValuePairs");
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            U8(static_cast<uint8_t>(BinaryType::SystemClass));
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            if (pairs) U8(static_cast<uint8_t>(BinaryType::SystemClass));
            U8(static_cast<uint8_t>(PrimitiveType::Int32));
            Str(dotnet::StringComparerType());
            U8(static_cast<uint8_t>(PrimitiveType::Int32));
            if (pairs) Str(PairType(m) + "[]");
        }
        I32(static_cast<int32_t>(count));  // Version: one change per entry added
        // Every dictionary with the default comparer shares the one comparer instance.
        RefTo(&comparerId_, {PendingKind::Comparer, 0});
        I32(DictionaryBucketCount(count));
        if (pairs) {
            // The array has no address of its own to look up, so it gets an id directly and skips
            // RefTo. It cannot be queued twice, because its dictionary is itself written only
            // once.
            const int32_t arrayId = NewId();
            queue_.push_back({PendingKind::PairArray, arrayId, nullptr, p.container, p.member});
            U8(static_cast<uint8_t>(RecordType::MemberReference));
            I32(arrayId);
        }
    }

    // Bypasses ClassHeader because RefTo queues the comparer only once per stream. With a member
    // count of zero, no types or values follow.
    void WriteComparer(int32_t id) {
        U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        I32(id);
        Str(dotnet::StringComparerType());
        I32(0);
    }

    // Stops after the element type byte. The caller must add the type's details, a name and for
    // Class also the library id, and then elements that fill exactly this length.
    void SingleArrayHeader(int32_t id, size_t length, BinaryType type) {
        U8(static_cast<uint8_t>(RecordType::BinaryArray));
        I32(id);
        U8(static_cast<uint8_t>(BinaryArrayType::Single));
        I32(1);
        I32(static_cast<int32_t>(length));
        U8(static_cast<uint8_t>(type));
    }

    void WritePairArray(const Pending& p) {
        const WriterMember& m = *p.member;
        const bool ints = m.kind == MemberKind::Int32Dictionary;
        const size_t count = ints ? p.container->ints.size() : p.container->classes.size();
        const std::string pairType = PairType(m);
        SingleArrayHeader(p.id, count, BinaryType::SystemClass);
        Str(pairType);
        // The pairs are value types: written inline, one record each.
        for (size_t i = 0; i < count; ++i) {
            const int32_t id = NewId();
            // The first pair of a given type carries the metadata and later ones, even in another
            // dictionary's array, use the short form. Either way the key and value follow at once.
            if (ClassHeader(RecordType::SystemClassWithMembersAndTypes, id, "pair\n" + pairType)) {
                Str(pairType);
                I32(2);
                Str("key");
                Str("value");
                U8(static_cast<uint8_t>(BinaryType::String));
                if (ints) {
                    U8(static_cast<uint8_t>(BinaryType::Primitive));
                    U8(static_cast<uint8_t>(PrimitiveType::Int32));
                } else {
                    U8(static_cast<uint8_t>(BinaryType::Class));
                    Str(m.typeName);
                    I32(kLibraryId);
                }
            }
            if (ints) {
                ObjectString(p.container->ints[i].first);
                I32(p.container->ints[i].second);
            } else {
                const auto& [key, value] = p.container->classes[i];
                ObjectString(key);
                if (value) {
                    // Class values are reference types, so only the pair is inline; an object used
                    // under several keys is still written once.
                    RefTo(value.get(), {PendingKind::Class, 0, value.get()});
                } else {
                    Null();
                }
            }
        }
    }

    void WriteList(const Pending& p) {
        const WriterMember& m = *p.member;
        const std::string type = ContainerType(m);
        if (ClassHeader(RecordType::SystemClassWithMembersAndTypes, p.id, "list\n" + type)) {
            Str(type);
            I32(3);
            Str("_items");
            Str("_size");
            Str("_version");
            U8(static_cast<uint8_t>(BinaryType::Class));
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            Str(m.typeName + "[]");
            I32(kLibraryId);
            U8(static_cast<uint8_t>(PrimitiveType::Int32));
            U8(static_cast<uint8_t>(PrimitiveType::Int32));
        }
        const auto count = static_cast<int32_t>(p.container->items.size());
        // A list always has a backing array, empty or not.
        const int32_t arrayId = NewId();
        queue_.push_back({PendingKind::ItemArray, arrayId, nullptr, p.container, p.member});
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(arrayId);
        // The first count is _size and the second _version. The backing array is written with the
        // same length, so it has no spare slots.
        I32(count);
        I32(count);
    }

    void WriteItemArray(const Pending& p) {
        const auto& items = p.container->items;
        SingleArrayHeader(p.id, items.size(), BinaryType::Class);
        Str(p.member->typeName);
        I32(kLibraryId);
        // The step is left out of the loop header because a run of nulls moves i past several
        // slots. For A, null, null, null, B it writes a reference, one record standing for three
        // nulls, and a reference.
        for (size_t i = 0; i < items.size();) {
            if (items[i]) {
                RefTo(items[i].get(), {PendingKind::Class, 0, items[i].get()});
                ++i;
                continue;
            }
            size_t run = 1;
            while (i + run < items.size() && !items[i + run]) ++run;
            if (run == 1) {
                Null();
            } else if (run < 256) {
                U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
                U8(static_cast<uint8_t>(run));
            } else {
                U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
                I32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    // Both dictionary kinds share one writer, which tells them apart by the member's kind. The id
    // was fixed when the entry was queued and must be used as it is, since references to it are
    // already in the output.
    void WritePending(const Pending& p) {
        switch (p.kind) {
            case PendingKind::Class:
                WriteClass(*p.object, p.id);
                break;
            case PendingKind::Int32Dict:
            case PendingKind::ClassDict:
                WriteDictionary(p);
                break;
            case PendingKind::List:
                WriteList(p);
                break;
            case PendingKind::Comparer:
                WriteComparer(p.id);
                break;
            case PendingKind::PairArray:
                WritePairArray(p);
                break;
            case PendingKind::ItemArray:
                WriteItemArray(p);
                break;
        }
    }
};

}  // namespace

WriteResult Write(const ClassValue& root, std::string_view library) {
    return WriterImpl(library).Run(root);
}

}  // namespace engine::nrbf
