#pragma once
// The self-registration entry points each control file exports; each file defines them
// for itself, on the user's registry store.
extern "C" {
__attribute__((visibility("default"))) long DllRegisterServer();
__attribute__((visibility("default"))) long DllUnregisterServer();
}
