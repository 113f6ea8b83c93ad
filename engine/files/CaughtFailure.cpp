// What a catch-all caught, told on the error stream.
#include "engine/files/CaughtFailure.h"

#include <exception>
#include <iostream>

void ReportCaught(std::string_view doing)
{
    std::cerr << doing << ": ";
    try {
        throw;
    } catch (const std::exception& caught) {
        std::cerr << caught.what() << '\n';
    } catch (...) {
        std::cerr << "unknown exception\n";
    }
}
