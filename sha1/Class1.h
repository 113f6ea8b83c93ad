#pragma once
// The component's one public class: a dispatch object with no members, and the class
// factory that makes it. Both count themselves in the server's lifetime counter.
#include "sha1/ComAbi.h"

#include <atomic>

namespace Class1 {

constexpr GUID CLSID_Class1 { 0x7DD284D1, 0x63DB, 0x4A01, { 0xA1, 0xD9, 0xF1, 0x39, 0x7D, 0x83, 0xC0, 0x1C } };
constexpr GUID IID__Class1 { 0xCCC55A33, 0x5A02, 0x4992, { 0x8F, 0x63, 0x0B, 0x44, 0x0F, 0xE9, 0x6A, 0xA4 } };

// Live objects plus locks held on the server; it may be unloaded at zero.
std::atomic<long>& ServerReferences();

// The class factory, with one reference for the caller.
IClassFactory* NewFactory();

} // namespace Class1
