#pragma once
// Every authored value of the hub scene "Apartment_1", in one place; the builder assigns the
// parts whole and the validator checks them.

namespace velkor {

struct AptTuning {
    // ---- Flow, greeting and sound ----

    // ---- Menus, pop-ups and links ----

    // ---- Settings, statistics, modes and worlds ----
    // The device's number format: the character between whole and decimal digits.
    static char DeviceDecimalSeparator();
    char decimalSeparator = DeviceDecimalSeparator();

    // ---- The room: slide, car, furniture, credits ----
};

}  // namespace velkor
