#pragma once
// Identifies a member function by value, so delayed calls and routines can be named by method.
#include <array>
#include <cstring>
#include <typeinfo>

namespace engine {

struct MethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer too large");
        MethodKey k;
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
    bool empty() const { return type == nullptr; }
    bool operator==(const MethodKey& o) const {
        if (type == nullptr || o.type == nullptr) return type == o.type;
        return *type == *o.type && bytes == o.bytes;
    }
};

}  // namespace engine
