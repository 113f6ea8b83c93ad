#pragma once
// What a catch-all caught, told on the error stream: a check that ends its verdict on any
// failure still leaves a trace of it.
#include <string_view>

// Writes one line, what was being done and what was caught; call it only inside a handler.
void ReportCaught(std::string_view doing);
