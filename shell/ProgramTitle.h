#pragma once
// The title a message box of the main program carries when it is given none of its own.
inline constexpr const char* ProgramTitle = "Orvalis";
