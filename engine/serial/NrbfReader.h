#pragma once
// Reads a binary object stream into a Document. Streams come from files and cloud copies we do
// not control, so every count is checked against limits and the bytes left before anything is
// allocated, nesting is walked with an explicit stack, and every fault comes back as a value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serial/NrbfTree.h"

namespace engine::nrbf {

struct ReadLimits {
    size_t maxRecords = 1 << 18;
    size_t maxStringBytes = 1 << 20;
    size_t maxArrayLength = 1 << 16;
    size_t maxMembers = 4096;         // per class
    size_t maxTotalValues = 1 << 20;  // members and elements over the whole stream
    size_t maxDepth = 64;             // records nested inline inside one another
};

enum class ReadErrorCode {
    None,
    Truncated,
    BadHeader,
    UnknownRecord,
    UnexpectedRecord,
    BadValue,
    BadUtf8,
    LimitExceeded,
    DuplicateId,
    UnknownLibrary,
    UnknownMetadata,
    UnresolvedReference,
    NoRoot,
    Internal,
};

struct ReadError {
    ReadErrorCode code = ReadErrorCode::None;
    size_t offset = 0;  // byte position where the fault was found
    std::string message;
};

struct ReadResult {
    std::optional<Document> document;
    ReadError error;
    explicit operator bool() const { return document.has_value(); }
};

// Bytes after the message-end record are ignored: a shorter save written over a longer one
// leaves the old tail behind.
ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
ReadResult Read(std::string_view bytes, const ReadLimits& limits = {});

const char* ToString(ReadErrorCode code);

}  // namespace engine::nrbf
