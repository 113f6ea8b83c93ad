#pragma once
// Error raised by the compression container's file operations: the object-error
// number, the routine that raised it and a description, as callers report them.
#include <cstdint>
#include <stdexcept>
#include <string>

class HuffmanError : public std::runtime_error {
public:
    static constexpr std::int32_t ObjectErrorBase = static_cast<std::int32_t>(0x80040000u);

    HuffmanError(std::string source, std::string description)
        : std::runtime_error(source + ": " + description)
        , m_source(std::move(source))
        , m_description(std::move(description))
    {
    }

    std::int32_t number() const { return ObjectErrorBase; }
    const std::string& source() const { return m_source; }
    const std::string& description() const { return m_description; }

private:
    std::string m_source;
    std::string m_description;
};
