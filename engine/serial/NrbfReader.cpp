/*
 * Parses a .NET BinaryFormatter stream into a Document of records linked by pointers. Parse reads
 * the header and then one record at a time, keeping open classes and arrays on an explicit stack
 * that Step fills slot by slot. Values that name objects are stored as Ref with an id, and Resolve
 * fills in their targets once every record is known. Each read returns false on failure, and the
 * first error recorded is the one returned. Counts taken from the stream are checked against
 * ReadLimits or the bytes left before they size anything.
 */
#include "engine/serial/NrbfReader.h"

#include <cstring>
#include <new>

#include "engine/serial/Utf8.h"

namespace engine::nrbf {

// One-shot parser state: Run moves the document out, so an instance serves a single stream.
class ReaderImpl {
  public:
    // The bytes are borrowed and must stay alive through Run. Text is copied out, so the finished
    // Document does not point into them.
    ReaderImpl(std::span<const uint8_t> bytes, const ReadLimits& limits)
        : data_(bytes.data()), size_(bytes.size()), limits_(limits) {}

    ReadResult Run() {
        ReadResult result;
        bool ok = false;
        try {
            // Resolve needs the complete id table, so it runs only after Parse has reached the end
            // marker.
            ok = Parse() && Resolve();
        } catch (const std::bad_alloc&) {
            ok = Fail(ReadErrorCode::Internal, "out of memory");
        } catch (...) {
            ok = Fail(ReadErrorCode::Internal, "unexpected failure");
        }
        if (ok) {
            // Records are heap objects, so the pointers between them stay valid when the document
            // moves.
            result.document.emplace(std::move(doc_));
        } else {
            result.error = error_;
        }
        return result;
    }

  private:
    // A class or array whose slots are still being filled. Arrays track progress by the size of
    // their values and leave `next` alone; classes leave `count` at 0.
    struct Frame {
        Record* record;
        size_t next;   // class: next member
        size_t count;  // array: elements expected
        bool isArray;
    };

    const uint8_t* data_;
    size_t size_;
    // Never passes size_, which keeps the subtraction in Remaining from wrapping.
    size_t pos_ = 0;
    ReadLimits limits_;
    Document doc_;
    ReadError error_;
    int32_t rootId_ = 0;
    // Running totals over the whole stream, checked against maxRecords and maxTotalValues.
    size_t records_ = 0;
    size_t values_ = 0;
    // Class layouts by the object id of the record that declared them; later ClassWithId records
    // share them.
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    // Innermost open record last. A vector instead of recursion, so deep input uses heap and not
    // call stack.
    std::vector<Frame> stack_;

    // Keeps the first error only, with the offset at that moment, and returns false so that
    // callers can write `return Fail(...)`.
    bool Fail(ReadErrorCode code, std::string message) {
        if (error_.code == ReadErrorCode::None) error_ = {code, pos_, std::move(message)};
        return false;
    }
    size_t Remaining() const { return size_ - pos_; }

    bool Take(size_t n, const uint8_t*& out) {
        // Compares with what is left instead of adding to pos_, which a huge n could overflow. On
        // failure pos_ stays put, so the error points at the start of the short read.
        if (Remaining() < n) return Fail(ReadErrorCode::Truncated, "stream ends early");
        out = data_ + pos_;
        pos_ += n;
        return true;
    }
    // Copies the bytes instead of casting the pointer, because fields in the stream have no
    // alignment.
    template <class T>
    bool ReadLE(T& out) {
        const uint8_t* p = nullptr;
        if (!Take(sizeof(T), p)) return false;
        // The format is little-endian, as is every machine the game ships on.
        std::memcpy(&out, p, sizeof(T));
        return true;
    }
    bool ReadU8(uint8_t& out) { return ReadLE(out); }
    bool ReadI32(int32_t& out) { return ReadLE(out); }

    // A non-negative count within `limit`.
    bool ReadCount(size_t limit, size_t& out, const char* what) {
        int32_t raw;
        if (!ReadI32(raw)) return false;
        // Must come before the cast to size_t, where -1 would become an enormous count.
        if (raw < 0) return Fail(ReadErrorCode::BadValue, std::string("negative ") + what);
        if (static_cast<size_t>(raw) > limit) {
            return Fail(ReadErrorCode::LimitExceeded, std::string(what) + " over the limit");
        }
        out = static_cast<size_t>(raw);
        return true;
    }

    // The length prefix holds 7 bits per byte, lowest first, and the high bit means another byte
    // follows. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The length counts bytes, not
    // characters.
    bool ReadString(std::string& out) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!ReadU8(b)) return false;
            // The fifth byte supplies bits 28 to 30, so anything above 7 would exceed a positive
            // Int32 or ask for a sixth byte.
            if (i == 4 && b > 0x07) return Fail(ReadErrorCode::BadValue, "bad string length");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail(ReadErrorCode::BadValue, "bad string length");
        }
        if (length > limits_.maxStringBytes) {
            return Fail(ReadErrorCode::LimitExceeded, "string over the limit");
        }
        const uint8_t* p = nullptr;
        if (!Take(length, p)) return false;
        std::string_view text(reinterpret_cast<const char*>(p), length);
        if (!serial::IsValidUtf8(text)) return Fail(ReadErrorCode::BadUtf8, "string is not UTF-8");
        out.assign(text);
        return true;
    }

    // Type codes outside this set are refused before the cast to PrimitiveType.
    static bool IsValuePrimitive(uint8_t p) { return p >= 1 && p <= 16 && p != 4; }
    // Fewest bytes one value can take, used to reject impossible element counts. The default of 1
    // covers the single-byte types as well as Char, whose UTF-8 form starts at one byte, and
    // Decimal, whose text has at least a length byte.
    static size_t MinPrimitiveSize(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return 8;
            default:
                return 1;
        }
    }

    bool ReadPrimitiveType(PrimitiveType& out) {
        uint8_t p;
        if (!ReadU8(p)) return false;
        if (!IsValuePrimitive(p)) return Fail(ReadErrorCode::BadValue, "bad primitive type");
        out = static_cast<PrimitiveType>(p);
        return true;
    }

    // T decides which alternative the Value holds, so it must match the stream type exactly: an
    // Int16 stays an int16_t and is not widened.
    template <class T>
    bool ReadInto(Value& out) {
        T v;
        if (!ReadLE(v)) return false;
        out = v;
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Value& out) {
        switch (type) {
            case PrimitiveType::Boolean: {
                uint8_t b;
                if (!ReadU8(b)) return false;
                // Any non-zero byte reads as true.
                out = b != 0;
                return true;
            }
            case PrimitiveType::Byte:
                return ReadInto<uint8_t>(out);
            case PrimitiveType::SByte:
                return ReadInto<int8_t>(out);
            case PrimitiveType::Char: {
                char32_t cp = 0;
                // A Char has no length prefix; its UTF-8 lead byte decides the width. The decoder
                // therefore sees all remaining bytes, and pos_ advances only by what it used.
                std::string_view rest(reinterpret_cast<const char*>(data_ + pos_), Remaining());
                size_t n = serial::DecodeUtf8(rest, cp);
                if (n == 0) {
                    return rest.empty() ? Fail(ReadErrorCode::Truncated, "stream ends early")
                                        : Fail(ReadErrorCode::BadUtf8, "char is not UTF-8");
                }
                pos_ += n;
                out = cp;
                return true;
            }
            case PrimitiveType::Decimal: {
                std::string text;
                if (!ReadString(text)) return false;
                // Kept as the text from the stream; whether it is a number is not checked here.
                out = Decimal{std::move(text)};
                return true;
            }
            case PrimitiveType::Double:
                return ReadInto<double>(out);
            case PrimitiveType::Single:
                return ReadInto<float>(out);
            case PrimitiveType::Int16:
                return ReadInto<int16_t>(out);
            case PrimitiveType::UInt16:
                return ReadInto<uint16_t>(out);
            case PrimitiveType::Int32:
                return ReadInto<int32_t>(out);
            case PrimitiveType::UInt32:
                return ReadInto<uint32_t>(out);
            case PrimitiveType::Int64:
                return ReadInto<int64_t>(out);
            case PrimitiveType::UInt64:
                return ReadInto<uint64_t>(out);
            case PrimitiveType::TimeSpan: {
                int64_t t;
                if (!ReadLE(t)) return false;
                out = TimeSpan{t};
                return true;
            }
            case PrimitiveType::DateTime: {
                uint64_t t;
                if (!ReadLE(t)) return false;
                // The raw 64 bits are stored undecoded.
                out = DateTime{t};
                return true;
            }
            default:
                return Fail(ReadErrorCode::BadValue, "bad primitive type");
        }
    }

    // Called for every record type byte, so nulls, references and libraries count too, not just
    // objects.
    bool CountRecord() {
        if (++records_ > limits_.maxRecords) {
            return Fail(ReadErrorCode::LimitExceeded, "too many records");
        }
        return true;
    }
    // Called before the values are allocated, so an oversized total fails without using the
    // memory.
    bool CountValues(size_t n) {
        values_ += n;
        if (values_ > limits_.maxTotalValues) {
            return Fail(ReadErrorCode::LimitExceeded, "too many values");
        }
        return true;
    }

    // The document owns the record, and byId_ points at it for Resolve. Classes, arrays and
    // strings share one id space; a repeated id gives nullptr with the error already set.
    Record* NewRecord(RecordKind kind, int32_t id) {
        if (doc_.byId_.count(id)) {
            Fail(ReadErrorCode::DuplicateId, "object id " + std::to_string(id) + " repeats");
            return nullptr;
        }
        auto rec = std::make_unique<Record>();
        rec->kind = kind;
        rec->id = id;
        Record* raw = rec.get();
        doc_.records_.push_back(std::move(rec));
        doc_.byId_.emplace(id, raw);
        return raw;
    }

    // Starts at member 0. The new frame is filled completely before the one below it continues.
    bool Push(Record* record, size_t count, bool isArray) {
        if (stack_.size() >= limits_.maxDepth) {
            return Fail(ReadErrorCode::LimitExceeded, "records nested too deeply");
        }
        stack_.push_back({record, 0, count, isArray});
        return true;
    }

    bool ReadLibrary() {
        int32_t id;
        std::string name;
        if (!ReadI32(id) || !ReadString(name)) return false;
        // Library ids are compared only with each other, so one may equal an object id.
        if (!doc_.libraries_.emplace(id, std::move(name)).second) {
            return Fail(ReadErrorCode::DuplicateId, "library id repeats");
        }
        return true;
    }

    // Reads the detail that follows a type byte, so binaryType must already be set. Types that
    // reach the default have no detail in the stream.
    bool ReadTypeInfo(TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return ReadPrimitiveType(t.primitive);
            case BinaryType::SystemClass:
                return ReadString(t.className);
            case BinaryType::Class:
                return ReadString(t.className) && ReadI32(t.libraryId);
            default:
                return true;
        }
    }
    bool ReadBinaryType(BinaryType& out) {
        uint8_t b;
        if (!ReadU8(b)) return false;
        if (b > 7) return Fail(ReadErrorCode::BadValue, "bad member type");
        out = static_cast<BinaryType>(b);
        return true;
    }

    // Reads the class header and creates its record, but none of the member values. Those are
    // filled by later Step calls through the frame pushed at the end.
    bool ReadClass(RecordType type, int32_t& idOut) {
        int32_t id;
        if (!ReadI32(id)) return false;
        std::shared_ptr<const ClassInfo> shared;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!ReadI32(metadataId)) return false;
            // The layout must have appeared earlier in the stream; forward references work for
            // objects but not for metadata.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                return Fail(ReadErrorCode::UnknownMetadata, "class refers to unknown metadata");
            }
            shared = it->second;
        } else {
            auto info = std::make_shared<ClassInfo>();
            info->systemClass = type == RecordType::SystemClassWithMembers ||
                                type == RecordType::SystemClassWithMembersAndTypes;
            info->hasMemberTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                   type == RecordType::ClassWithMembersAndTypes;
            size_t count;
            if (!ReadString(info->name) || !ReadCount(limits_.maxMembers, count, "member count")) {
                return false;
            }
            // Every member costs at least one byte of name.
            if (count > Remaining()) return Fail(ReadErrorCode::Truncated, "stream ends early");
            // Sized only after the check against the bytes left, so a short stream cannot claim a
            // large member table.
            info->members.resize(count);
            for (auto& m : info->members) {
                if (!ReadString(m.name)) return false;
            }
            if (info->hasMemberTypes) {
                // The stream lists every type byte first and the details afterwards, hence two
                // passes. For an Int32 and a String member it holds two type bytes, then a single
                // primitive code for the first.
                for (auto& m : info->members) {
                    if (!ReadBinaryType(m.type.binaryType)) return false;
                }
                for (auto& m : info->members) {
                    if (!ReadTypeInfo(m.type)) return false;
                }
            }
            if (!info->systemClass) {
                if (!ReadI32(info->libraryId)) return false;
                // The library record must come before the first class that names it.
                auto lib = doc_.libraries_.find(info->libraryId);
                if (lib == doc_.libraries_.end()) {
                    return Fail(ReadErrorCode::UnknownLibrary, "class names an unknown library");
                }
                info->library = lib->second;
            }
            shared = info;
            // Layouts are filed under the id of the object that carries them, which is how
            // ClassWithId refers to them.
            if (!metadata_.emplace(id, shared).second) {
                return Fail(ReadErrorCode::DuplicateId, "object id repeats");
            }
        }
        Record* rec = NewRecord(RecordKind::Class, id);
        if (!rec) return false;
        // Taken before `shared` is moved into the record.
        const size_t count = shared->members.size();
        rec->classInfo = std::move(shared);
        if (!CountValues(count)) return false;
        rec->values.resize(count);
        idOut = id;
        // A class without members is complete already and needs no frame.
        return count == 0 || Push(rec, 0, false);
    }

    // Elements laid out inline, one after another.
    bool ReadPrimitiveElements(Record* rec, size_t count) {
        const PrimitiveType type = rec->elementType.primitive;
        // Dividing avoids the overflow that count times size could cause. With 10 bytes left, 10 /
        // 4 allows two Int32 values, so a count of 3 is refused before any allocation.
        if (count > Remaining() / MinPrimitiveSize(type)) {
            return Fail(ReadErrorCode::Truncated, "stream ends early");
        }
        if (!CountValues(count)) return false;
        rec->values.resize(count);
        for (auto& v : rec->values) {
            if (!ReadPrimitive(type, v)) return false;
        }
        return true;
    }

    // Reads the array header and creates its record. Primitive elements are read here at once,
    // while the rest are left to Step. Arrays of several dimensions are stored flat, with their
    // sizes kept in `lengths`.
    bool ReadArray(RecordType type, int32_t& idOut) {
        int32_t id;
        if (!ReadI32(id)) return false;
        TypeInfo element;
        std::vector<int32_t> lengths;
        size_t count = 0;
        if (type == RecordType::BinaryArray) {
            uint8_t shape;
            size_t rank;
            if (!ReadU8(shape)) return false;
            if (shape > 5) return Fail(ReadErrorCode::BadValue, "bad array shape");
            if (!ReadCount(32, rank, "array rank")) return false;
            if (rank == 0) return Fail(ReadErrorCode::BadValue, "array of rank 0");
            // Becomes the product of all lengths: 3 by 4 gives 12, and a single zero length makes
            // the array empty.
            count = 1;
            for (size_t i = 0; i < rank; ++i) {
                size_t n;
                if (!ReadCount(limits_.maxArrayLength, n, "array length")) return false;
                lengths.push_back(static_cast<int32_t>(n));
                // Kept within the limit at every step, so the product cannot overflow.
                count *= n;
                if (count > limits_.maxArrayLength) {
                    return Fail(ReadErrorCode::LimitExceeded, "array length over the limit");
                }
            }
            const auto shapeType = static_cast<BinaryArrayType>(shape);
            if (shapeType == BinaryArrayType::SingleOffset ||
                shapeType == BinaryArrayType::JaggedOffset ||
                shapeType == BinaryArrayType::RectangularOffset) {
                // Lower bounds are read to reach the element type behind them, then dropped; the
                // record does not keep them.
                for (size_t i = 0; i < rank; ++i) {
                    int32_t lowerBound;
                    if (!ReadI32(lowerBound)) return false;
                }
            }
            if (!ReadBinaryType(element.binaryType) || !ReadTypeInfo(element)) return false;
        } else {
            if (!ReadCount(limits_.maxArrayLength, count, "array length")) return false;
            lengths.push_back(static_cast<int32_t>(count));
            if (type == RecordType::ArraySinglePrimitive) {
                element.binaryType = BinaryType::Primitive;
                if (!ReadPrimitiveType(element.primitive)) return false;
            } else {
                element.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        Record* rec = NewRecord(RecordKind::Array, id);
        if (!rec) return false;
        rec->elementType = std::move(element);
        rec->lengths = std::move(lengths);
        idOut = id;
        // Primitive elements have no record headers, so they cannot go through ReadValueRecord.
        if (rec->elementType.binaryType == BinaryType::Primitive) {
            return ReadPrimitiveElements(rec, count);
        }
        if (count == 0) return true;
        // Charges the full length up front, so Step need not count elements or null runs again.
        if (!CountValues(count)) return false;
        // Each element record takes a byte at least, bar null runs; don't trust the count.
        rec->values.reserve(std::min(count, Remaining()));
        return Push(rec, count, true);
    }

    // Strings become records with their own id, so later references can share one text.
    bool ReadObjectString(int32_t& idOut) {
        int32_t id;
        std::string text;
        if (!ReadI32(id) || !ReadString(text)) return false;
        Record* rec = NewRecord(RecordKind::String, id);
        if (!rec) return false;
        rec->text = std::move(text);
        idOut = id;
        return true;
    }

    // Reads one record standing for a value. `nullRun` > 0 when it was a run of nulls, which
    // only arrays may hold (`slotsLeft` bounds it).
    bool ReadValueRecord(bool inArray, size_t slotsLeft, Value& out, size_t& nullRun) {
        // Cleared for every call, since Step passes it in uninitialised.
        nullRun = 0;
        for (;;) {
            uint8_t raw;
            if (!ReadU8(raw) || !CountRecord()) return false;
            const auto type = static_cast<RecordType>(raw);
            int32_t id = 0;
            switch (type) {
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) return false;
                    // A library record may stand in front of the value and fills no slot, so the
                    // loop reads on.
                    continue;
                case RecordType::ObjectNull:
                    out = Null{};
                    return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray)
                        return Fail(ReadErrorCode::UnexpectedRecord, "null run in a class");
                    size_t n;
                    if (type == RecordType::ObjectNullMultiple256) {
                        uint8_t b;
                        if (!ReadU8(b)) return false;
                        n = b;
                    } else if (!ReadCount(slotsLeft, n, "null run")) {
                        return false;
                    }
                    // Checked for both forms, because the one-byte count has not been through
                    // ReadCount. Zero is refused since Step has already opened a slot for this
                    // record.
                    if (n == 0 || n > slotsLeft) {
                        return Fail(ReadErrorCode::BadValue, "null run does not fit the array");
                    }
                    // `out` is left untouched; Step extends the array to cover the run.
                    nullRun = n;
                    return true;
                }
                case RecordType::MemberReference:
                    if (!ReadI32(id)) return false;
                    // The target may come later in the stream, so the pointer stays null until
                    // Resolve.
                    out = Ref{id, nullptr};
                    return true;
                case RecordType::BinaryObjectString:
                    if (!ReadObjectString(id)) return false;
                    out = Ref{id, nullptr};
                    return true;
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType p;
                    // A primitive in a slot not declared primitive carries its own type code.
                    return ReadPrimitiveType(p) && ReadPrimitive(p, out);
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // The value is set before any nested record is read.
                    if (!ReadClass(type, id)) return false;
                    out = Ref{id, nullptr};
                    return true;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!ReadArray(type, id)) return false;
                    out = Ref{id, nullptr};
                    return true;
                default:
                    return UnexpectedOrUnknown(raw);
            }
        }
    }

    bool UnexpectedOrUnknown(uint8_t raw) {
        // Steps back over the type byte so that the error offset points at the record itself.
        pos_ -= 1;
        const bool known = raw <= 17 || raw == 21 || raw == 22;
        return known ? Fail(ReadErrorCode::UnexpectedRecord,
                            "record type " + std::to_string(raw) + " out of place")
                     : Fail(ReadErrorCode::UnknownRecord,
                            "unknown record type " + std::to_string(raw));
    }

    // Fills the next slot of the innermost open class or array.
    bool Step() {
        // Works with an index because reading a value can push a frame and reallocate stack_.
        // `rec` is a heap object, and nested records write to their own values, so its slot stays
        // in place.
        const size_t top = stack_.size() - 1;
        Record* rec = stack_[top].record;
        if (stack_[top].isArray) {
            const size_t count = stack_[top].count;
            // A full array is closed on the next visit, after the frame of its last element has
            // been popped.
            if (rec->values.size() == count) {
                stack_.pop_back();
                return true;
            }
            rec->values.emplace_back();
            size_t nullRun;
            const size_t slot = rec->values.size() - 1;
            // The slots left include the one just added. For 5 elements with 1 filled, slot is 1
            // and 4 are left; a run of 3 then resizes to 4, leaving one to read.
            if (!ReadValueRecord(true, count - slot, rec->values[slot], nullRun)) return false;
            if (nullRun > 0) rec->values.resize(slot + nullRun);
            return true;
        }
        const auto& members = rec->classInfo->members;
        const size_t i = stack_[top].next;
        if (i == members.size()) {
            stack_.pop_back();
            return true;
        }
        // Advanced before the read, so that the class resumes at the following member once a
        // nested record is done.
        stack_[top].next = i + 1;
        const TypeInfo& type = members[i].type;
        // Only members declared primitive are stored bare. Without member types every value comes
        // as a record, primitives included.
        if (rec->classInfo->hasMemberTypes && type.binaryType == BinaryType::Primitive) {
            return ReadPrimitive(type.primitive, rec->values[i]);
        }
        size_t nullRun;
        // Null runs are refused for classes, so nullRun is always 0 on success here.
        return ReadValueRecord(false, 1, rec->values[i], nullRun);
    }

    // Reads the header, then alternates between filling open records and reading top-level ones.
    // Succeeds only at MessageEnd; a stream that stops without it fails as truncated.
    bool Parse() {
        uint8_t first;
        if (!ReadU8(first)) return false;
        if (first != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            // Reports the fault at the start of the stream, not after the byte just read.
            pos_ = 0;
            return Fail(ReadErrorCode::BadHeader, "no stream header");
        }
        int32_t headerId, major, minor;
        // headerId is read only to move past it.
        if (!ReadI32(rootId_) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) return Fail(ReadErrorCode::BadHeader, "unknown version");
        if (!CountRecord()) return false;
        for (;;) {
            // Open records take precedence: the bytes that follow belong to their slots, not to a
            // new top-level record.
            if (!stack_.empty()) {
                if (!Step()) return false;
                continue;
            }
            uint8_t raw;
            if (!ReadU8(raw) || !CountRecord()) return false;
            const auto type = static_cast<RecordType>(raw);
            int32_t id;
            switch (type) {
                case RecordType::MessageEnd:
                    // Reached only with no record open; inside one, MessageEnd is an unexpected
                    // record. Bytes after it are not looked at.
                    return true;
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!ReadClass(type, id)) return false;
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!ReadArray(type, id)) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!ReadObjectString(id)) return false;
                    break;
                default:
                    // Nulls, references and bare primitives need a slot to go into, so they are
                    // errors at the top level.
                    return UnexpectedOrUnknown(raw);
            }
        }
    }

    // Links every Ref to its record. Only pointers are written, so forward references and cycles
    // need no special care. pos_ no longer moves, so errors raised here carry the offset where
    // parsing ended.
    bool Resolve() {
        for (auto& rec : doc_.records_) {
            for (auto& v : rec->values) {
                Ref* ref = std::get_if<Ref>(&v);
                if (!ref) continue;
                auto it = doc_.byId_.find(ref->id);
                if (it == doc_.byId_.end()) {
                    return Fail(ReadErrorCode::UnresolvedReference,
                                "reference to missing object " + std::to_string(ref->id));
                }
                ref->target = it->second;
            }
        }
        // The header's root id may name a class, an array or a string; its kind is not checked.
        auto root = doc_.byId_.find(rootId_);
        if (root == doc_.byId_.end()) return Fail(ReadErrorCode::NoRoot, "root object missing");
        doc_.root_ = root->second;
        return true;
    }
};

ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    return ReaderImpl(bytes, limits).Run();
}

ReadResult Read(std::string_view bytes, const ReadLimits& limits) {
    // The explicit span selects the other overload; the bytes are viewed, not copied.
    return Read(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        limits);
}

// Short fixed names for messages; a value outside the enumerators listed gives "?".
const char* ToString(ReadErrorCode code) {
    switch (code) {
        case ReadErrorCode::None:
            return "none";
        case ReadErrorCode::Truncated:
            return "truncated";
        case ReadErrorCode::BadHeader:
            return "bad header";
        case ReadErrorCode::UnknownRecord:
            return "unknown record";
        case ReadErrorCode::UnexpectedRecord:
            return "unexpected record";
        case ReadErrorCode::BadValue:
            return "bad value";
        case ReadErrorCode::BadUtf8:
            return "bad UTF-8";
        case ReadErrorCode::LimitExceeded:
            return "limit exceeded";
        case ReadErrorCode::DuplicateId:
            return "duplicate id";
        case ReadErrorCode::UnknownLibrary:
            return "unknown library";
        case ReadErrorCode::UnknownMetadata:
            return "unknown metadata";
        case ReadErrorCode::UnresolvedReference:
            return "unresolved reference";
        case ReadErrorCode::NoRoot:
            return "no root";
        case ReadErrorCode::Internal:
            return "internal";
    }
    return "?";
}

}  // namespace engine::nrbf
